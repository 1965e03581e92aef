/*
 * Lists every problem from the pre-send check in a read-only table, one row per problem, and
 * returns the user's Choice through done(). Whether any problem blocks decides the intro text and
 * the buttons. When something blocks, the user can unmark titles (Desmarcar) or go back (Voltar).
 * With warnings only, the user can generate all the same (GerarAssimMesmo) or go back. Blocking
 * rows are drawn in dark red and marked "Bloqueia"; the others are marked "Aviso".
 */
#include "ui/collection/remessa_problemas.h"

#include "ui/common/forms.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fin::ui {

Tfrm_remessa_problemas::Tfrm_remessa_problemas(const std::vector<finance::RemittanceProblem>& problems,
                                               QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_remessa_problemas"));
    setWindowTitle(QStringLiteral("K.V.T - Conferência da Remessa"));
    // This flag selects both the intro text and which button panel is built.
    const bool blocks = finance::hasBlockingProblem(problems);

    auto* intro = new QLabel(blocks ? QStringLiteral("Os títulos abaixo seriam recusados pelo banco. Corrija-os ou "
                                                     "desmarque-os: a remessa não é gerada enquanto estiverem marcados.")
                                    : QStringLiteral("Os títulos abaixo serão enviados com os dados cortados."),
                             this);
    intro->setObjectName(QStringLiteral("lblConferencia"));
    intro->setWordWrap(true);

    // The table is created with one row per problem and five columns, so setItem below only fills
    // cells.
    m_table = new QTableWidget(static_cast<int>(problems.size()), 5, this);
    m_table->setObjectName(QStringLiteral("grdProblemas"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Título"), QStringLiteral("Cliente"), QStringLiteral("Campo"),
                                        QStringLiteral("Problema"), QStringLiteral("Situação")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);
    // Only the Problema column stretches. The others keep the fixed widths set below.
    m_table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    for (int i = 0; i < static_cast<int>(problems.size()); ++i) {
        const finance::RemittanceProblem& p = problems[static_cast<std::size_t>(i)];
        // A negative row shows "Conta" in the Título column instead of a title.
        const QStringList cells{p.row < 0 ? QStringLiteral("Conta") : p.titulo, p.cliente, p.campo, p.problema,
                                p.bloqueia ? QStringLiteral("Bloqueia") : QStringLiteral("Aviso")};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The tooltip repeats the cell, so text cut off by the fixed column widths can still
            // be read.
            item->setToolTip(cells[c]);
            if (p.bloqueia)
                item->setForeground(QColor(0xB0, 0x00, 0x00));
            m_table->setItem(i, c, item);
        }
    }
    const int widths[] = {70, 200, 200, 380, 70};
    for (int c = 0; c < 5; ++c)
        m_table->setColumnWidth(c, widths[c]);

    // Each panel holds only one of btnDesmarcar and btnGerarAssimMesmo, so the two lookups below
    // are each tested before connecting.
    ButtonPanel* buttons = blocks ? new ButtonPanel(this, {{QStringLiteral("&Desmarcar títulos com problema"),
                                                            QStringLiteral("btnDesmarcar")},
                                                           {QStringLiteral("&Voltar"), QStringLiteral("btnVoltar")}})
                                  : new ButtonPanel(this, {{QStringLiteral("&Gerar assim mesmo"),
                                                            QStringLiteral("btnGerarAssimMesmo")},
                                                           {QStringLiteral("&Voltar"), QStringLiteral("btnVoltar")}});
    if (QPushButton* b = buttons->button(QStringLiteral("btnDesmarcar")))
        connect(b, &QPushButton::clicked, this, [this] { done(Desmarcar); });
    if (QPushButton* b = buttons->button(QStringLiteral("btnGerarAssimMesmo")))
        connect(b, &QPushButton::clicked, this, [this] { done(GerarAssimMesmo); });
    // Voltar exists in both panels and ends with Choice value 0.
    connect(buttons->button(QStringLiteral("btnVoltar")), &QPushButton::clicked, this, [this] { done(Voltar); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(960, 360);
}

} // namespace fin::ui
