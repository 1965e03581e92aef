/*
 * Checks typed codes by running each reference's own statement, binds :EMP only where the
 * statement names it, and stops at the first code that has no row.
 */
#include "finance/common/references.h"

#include "common/errors.h"
#include "data/statement.h"

namespace fin::finance {

bool referenceExists(data::Transaction& tx, const char* sql, int codEmp, int code)
{
    data::Statement st(tx, QString::fromUtf8(sql));
    // Tables not kept per company have no :EMP, so codEmp is ignored for them.
    if (st.parameterNames().contains(QStringLiteral("EMP")))
        st.set(QStringLiteral("EMP"), codEmp);
    return st.set(QStringLiteral("CODIGO"), code).queryOne().has_value();
}

void requireTypedReferences(data::Transaction& tx, int codEmp, std::initializer_list<TypedReference> refs)
{
    for (const TypedReference& r : refs)
        if (r.code && !referenceExists(tx, r.sql, codEmp, *r.code))
            throw common::UserError(r.message + QString::number(*r.code), r.field);
}

} // namespace fin::finance
