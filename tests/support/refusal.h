#pragma once

// What an operation said when it refused its input.

#include "common/errors.h"

#include <QString>

#include <utility>

namespace fin::test {

// The message and field of the common::UserError `call` threw; empty when it
// went through.
template <class F>
std::pair<QString, QString> refusal(F&& call)
{
    try {
        call();
    } catch (const common::UserError& e) {
        return {e.message(), e.field()};
    }
    return {};
}

} // namespace fin::test
