// A manual's sources as its writers type them: one page (the part before the first byte 0x01)
// and the contents file (the part after it). Whatever they hold, the pages, link pages and
// pictures are written inside the working folder only, and the markup's rewriting ends.
#include "fuzzsupport.h"
#include "manualcompiler.h"

#include <QDir>
#include <QDirIterator>
#include <QRegExp>

#include <cstdio>

namespace
{
QString root;
QString working;

void fail(const char *what, const QString &detail)
{
    fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    abort();
}

// The blocks of a page as a build cuts them: from one rubrique to the next.
QStringList blocksOf(QString content)
{
    QRegExp rubrique(QStringLiteral("<\\s*rubrique\\s.*<\\s*/\\s*rubrique\\s*>"), Qt::CaseInsensitive);
    rubrique.setMinimal(true);
    QStringList blocks;
    while (!content.isEmpty()) {
        const int first = rubrique.indexIn(content);
        if (first < 0)
            break;
        const int next = rubrique.indexIn(content, first + 1);
        if (next < 0) {
            blocks << content.trimmed();
            break;
        }
        blocks << content.mid(first, next - first).trimmed();
        content.remove(first, next - first);
        content = content.trimmed();
    }
    return blocks;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    // Two levels down, so that a name climbing out still lands where it is seen.
    root = FuzzSupport::scratchFolder() + QStringLiteral("/a/b/manual/");
    working = root + QStringLiteral("tmp/");
    QDir().mkpath(root + QStringLiteral("en"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const int split = bytes.indexOf('\x01');
    FuzzSupport::writeFile(root + QStringLiteral("en/page.html"), split < 0 ? bytes : bytes.left(split));
    FuzzSupport::writeFile(root + QStringLiteral("manual.toc"), split < 0 ? QByteArray() : bytes.mid(split + 1));
    QDir(working).removeRecursively();
    QDir().mkpath(working);

    ManualCompiler compiler(root + QStringLiteral("en"), working, QString(), QString());
    for (const QString &block : blocksOf(compiler.content()))
        compiler.generatePage(block);
    compiler.buildSections();

    const QString scratch = FuzzSupport::scratchFolder();
    QDirIterator files(scratch, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.startsWith(working) || path == root + QStringLiteral("en/page.html") ||
            path == root + QStringLiteral("manual.toc"))
            continue;
        fail("file written outside the working folder", path);
    }
    return 0;
}
