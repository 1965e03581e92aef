/*
 * Edits the collection settings of one bank account in a dialog with one checkbox and three
 * digit-only fields. Nothing is read in the constructor; on first show FormShow loads the settings
 * into m_loaded and fills the controls. Salvar saves typed(), copies it to m_saved for saved() and
 * accepts. Closing the window compares typed() with m_loaded and asks before dropping changes.
 * Salvar and Cancelar set m_discard first, so a close that follows them does not ask.
 */
#include "ui/collection/remessa_conta.h"

#include "cnab/remessa/model.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

// Builds an edit whose validator accepts only digits. Its fixed width fits width + 2 zeros plus 24
// pixels. For example, width 3 measures "00000" and adds 24. The width only sizes the box; no
// maximum length is set here.
QLineEdit* digitsEdit(QWidget* parent, const QString& name, int width)
{
    QLineEdit* e = makeEdit(parent, name, width);
    // "\d*" also matches the empty text, so a field can be left blank, as the hint label expects.
    // The validator is parented to the edit and is deleted with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(width + 2, u'0')) + 24);
    return e;
}

// Compares the text fields after trimming, so " 12" and "12" count as unchanged and closing does
// not ask. The checkbox value is compared exactly.
bool sameTexts(const finance::CollectionSettingsTexts& a, const finance::CollectionSettingsTexts& b)
{
    return a.codTransmissao.trimmed() == b.codTransmissao.trimmed() && a.maiusculas == b.maiusculas
        && a.variacaoCarteira.trimmed() == b.variacaoCarteira.trimmed() && a.codCarteira.trimmed() == b.codCarteira.trimmed();
}

} // namespace

Tfrm_remessa_conta::Tfrm_remessa_conta(Session& session, const finance::CollectionAccountKey& key, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_key(key)
{
    setObjectName(QStringLiteral("frm_remessa_conta"));
    setWindowTitle(QStringLiteral("K.V.T - Conta de Cobrança"));
    using F = finance::CollectionSettingsFields;

    // The second arg call fills %2 and %3 together with the trimmed agency and account.
    auto* account = new QLabel(QStringLiteral("Banco %1 - Agência %2 - Conta %3")
                                   .arg(key.codBanco)
                                   .arg(key.codAgencia.trimmed(), key.codContaCorrente.trimmed()),
                               this);
    account->setObjectName(QStringLiteral("lblConta"));

    m_chkMaiusculas = new QCheckBox(QStringLiteral("Nomes em &maiúsculas sem acentos"), this);
    m_chkMaiusculas->setObjectName(QStringLiteral("chkMaiusculas"));
    m_edtCodTransmissao = digitsEdit(this, QStringLiteral("edtCodTransmissao"), 20);
    // The placeholder comes from cnab::kDefaultTransmissionCode, read by its data and size rather
    // than up to a terminator.
    m_edtCodTransmissao->setPlaceholderText(QString::fromLatin1(cnab::kDefaultTransmissionCode.data(),
                                                                cnab::kDefaultTransmissionCode.size()));
    m_edtCodCarteira = digitsEdit(this, QStringLiteral("edtCodCarteira"), 1);
    // These placeholders are what the hint label below calls the value the file gets when the
    // field is blank.
    m_edtCodCarteira->setPlaceholderText(QStringLiteral("5"));
    m_edtVariacaoCarteira = digitsEdit(this, QStringLiteral("edtVariacaoCarteira"), 3);
    m_edtVariacaoCarteira->setPlaceholderText(QStringLiteral("019"));
    bindField(m_edtCodTransmissao, F::codTransmissao);
    bindField(m_edtCodCarteira, F::codCarteira);
    bindField(m_edtVariacaoCarteira, F::variacaoCarteira);

    auto* form = new QFormLayout;
    form->addRow(m_chkMaiusculas);
    form->addRow(labelFor(QStringLiteral("Código de &transmissão (Santander)"), m_edtCodTransmissao, this),
                 m_edtCodTransmissao);
    form->addRow(labelFor(QStringLiteral("Ca&rteira (Santander)"), m_edtCodCarteira, this), m_edtCodCarteira);
    form->addRow(labelFor(QStringLiteral("&Variação da carteira (Banco do Brasil)"), m_edtVariacaoCarteira, this),
                 m_edtVariacaoCarteira);
    auto* hint = new QLabel(QStringLiteral("Em branco, o arquivo leva o valor padrão mostrado."), this);
    hint->setObjectName(QStringLiteral("lblPadrao"));

    auto* buttons = new ButtonPanel(this, {{QStringLiteral("&Salvar"), QStringLiteral("btnSalvar")},
                                           {QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")}});
    onSignal(buttons->button(QStringLiteral("btnSalvar")), &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    // m_discard is set before reject, so that if a close event follows, closeEvent lets it through
    // without asking about changes.
    connect(buttons->button(QStringLiteral("btnCancelar")), &QPushButton::clicked, this, [this] {
        m_discard = true;
        reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(account);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
}

// Loading runs only on the first show. Showing the dialog again keeps what was typed and does not
// read the database over it.
void Tfrm_remessa_conta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded(this, [this] { FormShow(); });
    }
}

void Tfrm_remessa_conta::FormShow()
{
    // m_loaded stays as the baseline that closeEvent compares the typed texts against.
    m_loaded = finance::LoadCollectionSettings(m_session.db(), m_key);
    m_edtCodTransmissao->setText(m_loaded.codTransmissao);
    m_chkMaiusculas->setChecked(m_loaded.maiusculas);
    m_edtVariacaoCarteira->setText(m_loaded.variacaoCarteira);
    m_edtCodCarteira->setText(m_loaded.codCarteira);
    m_chkMaiusculas->setFocus();
}

// The braces follow the field order of CollectionSettingsTexts: transmission code, upper-case
// flag, variation, portfolio. The texts are returned untrimmed.
finance::CollectionSettingsTexts Tfrm_remessa_conta::typed() const
{
    return {m_edtCodTransmissao->text(), m_chkMaiusculas->isChecked(), m_edtVariacaoCarteira->text(),
            m_edtCodCarteira->text()};
}

// If SaveCollectionSettings throws, m_saved and m_discard stay unchanged and the dialog stays
// open.
void Tfrm_remessa_conta::btnSalvarClick()
{
    const finance::CollectionSettingsTexts t = typed();
    finance::SaveCollectionSettings(m_session.db(), m_key, t);
    m_saved = t;
    m_discard = true;
    accept();
}

// Esc and "&Cancelar" discard; closing the window over typed changes asks first.
void Tfrm_remessa_conta::closeEvent(QCloseEvent* event)
{
    // Asks only when no discard is pending and the texts differ. For example, a portfolio changed
    // from "5" to "6" and the window closed: a No answer ignores the event and keeps the dialog
    // open.
    if (!m_discard && !sameTexts(typed(), m_loaded)
        && !messages().askYesNo(kAppTitle, QStringLiteral("Sair sem salvar as alterações da conta?"))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace fin::ui
