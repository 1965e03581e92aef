#include "ui/common/session.h"

namespace fin::ui {

namespace {

Session* g_current = nullptr;

UiServices& programServices()
{
    static UiServices s;
    return s;
}

} // namespace

Session::Session(std::unique_ptr<data::Database> main, data::SchemaConnection schema, QString versionServer)
    : m_main(std::move(main))
    , m_schema(std::move(schema))
    , m_versionServer(std::move(versionServer))
    , m_services(ui::services())   // starts with what is in force (a test's sink, a fixed clock)
    , m_previous(g_current)
{
    g_current = this;
}

Session::~Session()
{
    // Sessions close in the reverse order of opening; one closed out of order is just unlinked.
    if (g_current == this) {
        g_current = m_previous;
        return;
    }
    for (Session* s = g_current; s; s = s->m_previous)
        if (s->m_previous == this) {
            s->m_previous = m_previous;
            return;
        }
}

Session* Session::current()
{
    return g_current;
}

UiServices& services()
{
    return g_current ? g_current->services() : programServices();
}

} // namespace fin::ui
