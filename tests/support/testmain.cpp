// The main() of a test folder's executable: runs the test named by its first argument (the
// test file's name, "tst_x"), the other arguments going to QtTest as before.
#include "testregistry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
std::map<std::string, TarviskTestRegistry::Runner> &tests()
{
    static std::map<std::string, TarviskTestRegistry::Runner> registered;
    return registered;
}

// The name the test had as an executable of its own.
const char *const variable = "TARVISK_TEST_NAME";
} // namespace

TarviskTestRegistry::Registration::Registration(const char *file, Runner runner)
{
    std::string name = file;
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    tests()[name] = runner;
}

int main(int argc, char *argv[])
{
    std::string name;
    int first = 1;
    if (argc > 1 && tests().count(argv[1])) {
        name = argv[1];
        first = 2;
    } else if (const char *inherited = std::getenv(variable); inherited && tests().count(inherited)) {
        // A test that starts its own executable as a child (applicationFilePath() with the
        // child's arguments) reaches the same test.
        name = inherited;
    } else {
        std::fprintf(stderr, "usage: %s <test> [QtTest arguments]\ntests:\n", argv[0]);
        for (const auto &entry : tests())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    setenv(variable, name.c_str(), 1);

    // Each test keeps the application name its own executable gave it ("<folder>_tst_x"):
    // the settings and data folders of two tests run side by side stay apart.
    std::string program = argv[0];
    const auto slash = program.find_last_of('/');
    if (slash != std::string::npos)
        program.erase(0, slash + 1);
    const std::string suffix = "_tests";
    if (program.size() > suffix.size() && program.compare(program.size() - suffix.size(), suffix.size(), suffix) == 0)
        program.erase(program.size() - suffix.size());
    const std::string applicationName = program + "_" + name;
    QCoreApplication::setApplicationName(QString::fromStdString(applicationName));

    static std::vector<char *> arguments;
    arguments.push_back(argv[0]);
    for (int i = first; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return tests()[name](static_cast<int>(arguments.size() - 1), arguments.data());
}
