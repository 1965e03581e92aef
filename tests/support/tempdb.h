#pragma once

#include "data/database.h"

#include <QTemporaryDir>

#include <memory>

namespace fin::test {

// A fresh embedded database file in its own temporary folder, removed with it.
// The file is a copy of a template built once (the schema takes seconds to
// build, a copy milliseconds): the templates of FIN_TEST_TEMPLATES when set
// (CTest builds them before the first test), else ones this program builds
// on its first use. With FIN_TEST_SERVER set (the `server` label), the copy
// lives in the server's folder and is opened through the server instead.
class TempDb {
public:
    enum class Content { Empty, Schema, Demo };
    explicit TempDb(Content content = Content::Schema);

    data::Database& db() { return m_db; }
    const QString& path() const { return m_path; }
    data::ConnectionParams params() const;
    // A second attachment to the same file (another workstation).
    data::Database attachAgain() const;

private:
    struct File {
        QString path;
        ~File();
    };
    QTemporaryDir m_dir;
    QString m_path;
    File m_file;          // removes the copy once m_db has detached
    data::Database m_db;
};

// The template file of `content` in `folder`.
QString templatePath(const QString& folder, TempDb::Content content);
// Builds the template of `content` at `path`: under a temporary name, then
// renamed, so a template is complete or absent. The demo template starts as a
// copy of `schemaTemplate` when one is given.
void buildTemplate(const QString& path, TempDb::Content content, const QString& schemaTemplate = {});

} // namespace fin::test
