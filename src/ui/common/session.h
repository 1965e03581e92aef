#pragma once

#include "data/connections.h"
#include "ui/common/modal.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace fin::ui {

class MessageSink;

// The shared selection record: the management account last chosen in the
// account lookup, kept for the whole run.
struct TFiltro {
    int codConta = -1;
    QString desConta;
};

// What the windows of a session show their messages with, how they run the
// windows they open and what "now" is. Tests replace them; the program keeps
// the defaults (message boxes, modal loops, the workstation's clock).
struct UiServices {
    MessageSink* sink = nullptr;          // none: message boxes
    ModalRunner modalRunner;              // empty: the ordinary modal loop
    std::optional<QDateTime> fixedNow;    // none: the workstation's clock
};

// What every window works with: the main connection, the schema connection,
// the shared selection record and the interface services. The free functions
// messages(), runModal() and Clock reach the services of the current session:
// the last one opened and still open (before any, the program's own).
class Session {
public:
    Session(std::unique_ptr<data::Database> main, data::SchemaConnection schema, QString versionServer = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    data::Database& db() { return *m_main; }
    data::SchemaConnection& schema() { return m_schema; }
    TFiltro& filtro() { return m_filtro; }
    const QString& versionServer() const { return m_versionServer; }
    UiServices& services() { return m_services; }

    static Session* current();

private:
    std::unique_ptr<data::Database> m_main;
    data::SchemaConnection m_schema;
    TFiltro m_filtro;
    QString m_versionServer;
    UiServices m_services;
    Session* m_previous = nullptr;
};

// The services in force: the current session's, else the program's own.
UiServices& services();

} // namespace fin::ui
