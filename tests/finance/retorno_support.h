#pragma once

// Shared by the return operation tests: the helpers of retorno_files.h and
// return files written to a folder.

#include "retorno_files.h"
#include "print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace fin::test::retorno {

// Return files written into a folder of their own.
struct ReturnFiles {
    QTemporaryDir dir;

    QString write(const QString& name, const std::string& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size()))
                                                 != static_cast<qint64>(bytes.size()))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }
};

} // namespace fin::test::retorno
