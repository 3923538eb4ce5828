// The main of a fuzz target in the test build: every file of the folders given (their
// sub-folders too, in name order) goes once through LLVMFuzzerTestOneInput, after
// LLVMFuzzerInitialize when the target has one. Leaks are looked for after each input as
// libFuzzer looks for them: an input that leaves more allocations than it freed runs again with
// the leak checker off (what a first run fills once is then in place), and only when it still
// does is the heap checked.
//   fuzzreplay_<name> <folder>...
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);
// The sanitizers' runtime has them (GCC ships no header for the first); a build without
// sanitizers replays without looking for leaks.
extern "C" __attribute__((weak)) int
__sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                          void (*free_hook)(const volatile void *));
extern "C" __attribute__((weak)) void __lsan_disable();
extern "C" __attribute__((weak)) void __lsan_enable();
extern "C" __attribute__((weak)) int __lsan_do_recoverable_leak_check();

namespace
{

std::atomic<bool> counting{false};
std::atomic<long> mallocs{0};
std::atomic<long> frees{0};

void countMalloc(const volatile void *, size_t)
{
    if (counting.load(std::memory_order_relaxed))
        mallocs.fetch_add(1, std::memory_order_relaxed);
}

void countFree(const volatile void *)
{
    if (counting.load(std::memory_order_relaxed))
        frees.fetch_add(1, std::memory_order_relaxed);
}

// Whether the input left more allocations than it freed.
bool runLeavesAllocations(const QByteArray &input)
{
    mallocs = 0;
    frees = 0;
    counting = true;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    counting = false;
    return mallocs.load() > frees.load();
}

QStringList filesOf(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s <folder>...\n", argv[0]);
        return 2;
    }
    QStringList folders;
    for (int i = 1; i < argc; ++i)
        folders.append(QFile::decodeName(argv[i]));
    const bool checkLeaks = __sanitizer_install_malloc_and_free_hooks && __lsan_do_recoverable_leak_check &&
                            __sanitizer_install_malloc_and_free_hooks(countMalloc, countFree);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    int inputs = 0;
    for (const QString &folder : qAsConst(folders)) {
        const QStringList files = filesOf(folder);
        // A folder gone or emptied would leave the target unreplayed without a word.
        if (files.isEmpty()) {
            fprintf(stderr, "no input in %s\n", qPrintable(folder));
            return 1;
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray input = file.readAll();
            file.close();
            ++inputs;
            if (!runLeavesAllocations(input) || !checkLeaks)
                continue;
            __lsan_disable();
            const bool again = runLeavesAllocations(input);
            __lsan_enable();
            if (again && __lsan_do_recoverable_leak_check()) {
                fprintf(stderr, "leak after %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    printf("%d inputs replayed\n", inputs);
    return 0;
}
