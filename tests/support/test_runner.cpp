// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// main() of a folder's test executable: runs the test file named by the
// first argument with the arguments after it (see test_main.h).

#include "tests/support/test_main.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, lumora::test::TestMain> &registry()
{
    static std::map<std::string, lumora::test::TestMain> tests;
    return tests;
}

} // namespace

bool lumora::test::registerTestMain(const char *sourceFile, TestMain main)
{
    std::string name(sourceFile);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    registry().emplace(name, main);
    return true;
}

int main(int argc, char **argv)
{
    const auto found = argc >= 2 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:", argv[0]);
        for (const auto &[name, run] : registry())
            std::fprintf(stderr, " %s", name.c_str());
        std::fputc('\n', stderr);
        return 2;
    }
    // The test runs as if it were a program of its own named after its file:
    // the application's name (and so its QStandardPaths test folders) stays
    // apart from the other tests of the folder that ctest runs beside it.
    std::string program(argv[0]);
    const auto slash = program.find_last_of('/');
    program = (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + found->first;
    std::vector<char *> args{program.data()};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return found->second(argc - 1, args.data());
}
