#pragma once

// Reading a command's options: `--name value` pairs and `--flag` switches,
// each given once in any order.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace fin::cli {

struct ValueOption {
    const char* name;   // "--banco"
    QString* value;
};

struct FlagOption {
    const char* name;   // "--simular"
    bool* set;
};

// Fills the targets from `args`. A word that is not an option goes to
// `positional` (one at the most; with none, it is refused). Returns empty
// when every word was read, otherwise why not.
inline QString readOptionWords(const QStringList& args, std::initializer_list<ValueOption> values,
                               std::initializer_list<FlagOption> flags, QString* positional = nullptr)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool flag = false;
        for (const FlagOption& f : flags)
            if (a == QLatin1String(f.name)) {
                *f.set = true;
                flag = true;
            }
        if (flag)
            continue;
        QString* target = nullptr;
        for (const ValueOption& v : values)
            if (a == QLatin1String(v.name))
                target = v.value;
        if (!target) {
            if (!positional || a.startsWith(QStringLiteral("--")) || !positional->isEmpty())
                return QStringLiteral("Opção desconhecida: ") + a;
            *positional = a;
            continue;
        }
        if (i + 1 >= args.size())
            return QStringLiteral("Falta o valor de ") + a;
        *target = args.at(++i);
    }
    return {};
}

} // namespace fin::cli
