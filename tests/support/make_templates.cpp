// Builds the database templates the db and ui tests copy (run by CTest once,
// before them): fin_test_templates FOLDER.

#include "tempdb.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

// With FOLDER as its only argument, builds the three database templates into that folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: fin_test_templates FOLDER\n");
        // Exit code 2 means wrong usage and 1 means a template could not be built.
        return 2;
    }
    try {
        if (!QDir().mkpath(args[1]))
            throw std::runtime_error("cannot create " + args[1].toStdString());
        using C = fin::test::TempDb::Content;
        using fin::test::templatePath;
        for (C c : {C::Empty, C::Schema})
            fin::test::buildTemplate(templatePath(args[1], c), c);
        // Demo starts as a copy of the Schema template, so Schema must already be built by the
        // loop above.
        fin::test::buildTemplate(templatePath(args[1], C::Demo), C::Demo, templatePath(args[1], C::Schema));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
