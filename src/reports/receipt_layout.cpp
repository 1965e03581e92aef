/*
 * Lays out receipts, one per dataset row, each on its own A4 portrait page as one copy or as two
 * copies split by a dashed cut line, and also writes them as HTML and CSV. ReceiptLayout keeps
 * only the copies and reissue choices. Its prepare call builds a PreparedReceipt, whose
 * constructor reads every row into Receipt values once, so drawing, HTML and CSV all work from the
 * same list. The sentence and the place-and-date line come from receiptSentence and
 * receiptPlaceAndDate, which the drawn copy and the HTML share.
 */
#include "reports/receipt_layout.h"

#include "common/brformat.h"
#include "data/config.h"
#include "finance/receipt/amount_words.h"
#include "reports/frame.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

namespace fin::reports {

namespace {

constexpr double kCopyHeight = 1335.0;   // 133.5 mm: two copies and the cut line fill an A4 page
// Space between the first copy and the cut line, and again between the line and the second copy.
constexpr double kCutGap = 50.0;
// Inset from a copy's rounded border to its content, on every side.
constexpr double kPad = 40.0;
constexpr double kLogoWidth = 380.0;
constexpr double kLogoHeight = 190.0;
constexpr double kNumberBoxWidth = 520.0;

// The size is in the page's drawing units, because paintPage's scale turns units into device
// pixels for text too.
QFont receiptFont(int units, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(units);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString text(const ReportModel& m, int row, const char* column)
{
    const int c = m.column(QString::fromLatin1(column));
    // A missing column gives an empty string, and so does a value whose text is only spaces.
    return c < 0 ? QString() : m.value(row, c).toString().trimmed();
}

// "CPF/CNPJ: 12.345.678/0001-90 - Distribuidora Horizonte Ltda": the name
// and the document, for the signature.
std::pair<QString, QString> nameAndDocument(const QString& line)
{
    // Splits at the first " - ": the text after it is the name and the text before it is the
    // document. Without the separator, the whole line is the name and the document is empty.
    const qsizetype dash = line.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return {line, {}};
    return {line.mid(dash + 3).trimmed(), line.left(dash).trimmed()};
}

QImage loadLogo(const QString& suitePath)
{
    // A blank path means no logo; a file that exists but fails to load also gives a null image.
    if (suitePath.trimmed().isEmpty())
        return {};
    const QString path = data::mapFixedPath(suitePath.trimmed(), data::Locations::standard());
    if (!QFileInfo(path).isFile())
        return {};
    return QImage(path);
}

// One receipt as read from a row, with its texts already trimmed and its logo already chosen, so
// drawing reads no rows.
struct Receipt {
    int number = 0;
    base::Money amount;
    QString payer;
    QString receiver;
    QString text;
    QString placeAndDate;
    QImage logo;
};

class PreparedReceipt final : public PreparedReport {
public:
    PreparedReceipt(ReceiptCopies copies, bool reissue, std::shared_ptr<const ReportModel> model, ReportContext context)
        : m_copies(copies)
        , m_reissue(reissue)
        , m_context(std::move(context))
    {
        // The parameter's path, or its fixed default, is loaded once for all rows.
        const QImage chosen = loadLogo(m_context.params.value(QStringLiteral("ImgLogo"),
                                                              QStringLiteral("C:\\KVT\\LOGO_EMP.bmp")));
        for (int r = 0; r < model->rowCount(); ++r) {
            Receipt rc;
            // Missing columns fall back to 0, an empty amount or an empty date instead of failing.
            const int c = model->column(QStringLiteral("COD_RECIBO"));
            rc.number = c < 0 ? 0 : model->value(r, c).toInt();
            const int v = model->column(QStringLiteral("VLR_MOVIMENTO"));
            rc.amount = v < 0 ? base::Money{} : model->value(r, v).toMoney();
            rc.payer = text(*model, r, "NOME_CLIENTE");
            rc.receiver = text(*model, r, "NOME_EMPRESA");
            rc.text = text(*model, r, "TEXTO_RECIBO");
            const int d = model->column(QStringLiteral("DATA_MOVIMENTO"));
            rc.placeAndDate = receiptPlaceAndDate(text(*model, r, "DES_CIDADE"), text(*model, r, "COD_UF"),
                                                  d < 0 ? base::Date{} : model->value(r, d).toDate());
            // The suite's receipt logo; else the one the company names.
            rc.logo = chosen.isNull() ? loadLogo(text(*model, r, "IMGLOGO")) : chosen;
            m_receipts.push_back(std::move(rc));
        }
    }

    QString title() const override { return QStringLiteral("Recibo"); }
    QPageLayout::Orientation orientation() const override { return QPageLayout::Portrait; }
    // At least one page, so an empty dataset still prints the "Nenhum recibo encontrado" page
    // drawn below.
    int pageCount() const override { return std::max<int>(1, static_cast<int>(m_receipts.size())); }

    void drawPage(QPainter& p, int index) const override
    {
        const QSizeF page = pageSize(QPageLayout::Portrait);
        const double width = page.width() - 2 * kMargin;
        if (m_receipts.empty()) {
            p.setFont(receiptFont(34));
            p.drawText(QRectF(kMargin, kMargin, width, 200), Qt::AlignCenter, QStringLiteral("Nenhum recibo encontrado"));
            return;
        }
        // at() throws std::out_of_range for an index past the receipts.
        const Receipt& r = m_receipts.at(static_cast<std::size_t>(index));
        drawCopy(p, r, QRectF(kMargin, kMargin, width, kCopyHeight));
        if (m_copies == ReceiptCopies::Two) {
            // The line sits kCutGap below the first copy and the second copy starts kCutGap below
            // the line, so the second copy spans kMargin + 1435 to kMargin + 2770.
            const double cut = kMargin + kCopyHeight + kCutGap;
            QPen dashed(Qt::black, 3, Qt::DashLine);
            p.setPen(dashed);
            p.drawLine(QPointF(0, cut), QPointF(page.width(), cut));
            p.setFont(receiptFont(20));
            p.setPen(Qt::black);
            // The label's box ends 2 units above the line, so the text sits just over it at the
            // right.
            p.drawText(QRectF(kMargin, cut - 30, width, 28), Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("✂ corte aqui"));
            drawCopy(p, r, QRectF(kMargin, cut + kCutGap, width, kCopyHeight));
        }
    }

    QString html() const override
    {
        QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                                     "<title>Recibo</title></head><body>\n");
        for (const Receipt& r : m_receipts) {
            // One div per receipt in row order; texts from the rows are escaped, while the number
            // and the formatted amount go in as they are.
            out += QStringLiteral("<div class=\"recibo\">\n<h1>RECIBO Nº %1</h1>\n<p><b>%2</b></p>\n")
                       .arg(r.number)
                       .arg(QStringLiteral("R$ ") + common::formatMoney(r.amount));
            out += QStringLiteral("<p>Pagador: %1</p>\n<p>Recebedor: %2</p>\n<p>%3</p>\n<p>%4</p>\n</div>\n")
                       .arg(r.payer.toHtmlEscaped(), r.receiver.toHtmlEscaped(),
                            receiptSentence(r.amount, r.text).toHtmlEscaped(), r.placeAndDate.toHtmlEscaped());
        }
        // The message comes after the loop, so it appears only when no receipt was read.
        if (m_receipts.empty())
            out += QStringLiteral("<p>Nenhum recibo encontrado</p>\n");
        return out + QStringLiteral("</body></html>\n");
    }

    QByteArray csv() const override
    {
        QString out = QStringLiteral("Recibo;Valor;Pagador;Recebedor;Referente a;Local e data\r\n");
        // Quotes a field that holds a separator, a quote or a line break, doubling inner quotes:
        // a"b becomes "a""b".
        const auto field = [](const QString& s) {
            return s.contains(u';') || s.contains(u'"') || s.contains(u'\n')
                       ? u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"'
                       : s;
        };
        // The number and the plain money text are written without quoting.
        for (const Receipt& r : m_receipts)
            out += QStringList{QString::number(r.number), common::formatMoney(r.amount, common::kMoneyPlain),
                               field(r.payer), field(r.receiver), field(r.text), field(r.placeAndDate)}
                       .join(u';')
                   + QStringLiteral("\r\n");
        return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
    }

private:
    // Draws one copy inside box; every position is derived from box, so the two copies differ only
    // in their top.
    void drawCopy(QPainter& p, const Receipt& r, const QRectF& box) const
    {
        p.setPen(QPen(Qt::black, 5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 20, 20);
        // The content rectangle is 80 units narrower and shorter than the border; for a 1335-unit
        // copy it is 1255 units tall.
        const QRectF inner = box.adjusted(kPad, kPad, -kPad, -kPad);

        // Top: logo, title, number and amount.
        if (!r.logo.isNull()) {
            QSizeF size = r.logo.size();
            size.scale(kLogoWidth, kLogoHeight, Qt::KeepAspectRatio);
            // The logo is scaled to fit 380 by 190, keeping its proportions, and centred
            // vertically in that band: a 400 by 100 image becomes 380 by 95 and is drawn 47.5
            // units down.
            p.drawImage(QRectF(inner.topLeft() + QPointF(0, (kLogoHeight - size.height()) / 2), size), r.logo);
        }
        p.setFont(receiptFont(72, true));
        // The title uses the upper 133 units of the 190-unit band; the reissue note is drawn from
        // 114 units down, 60 units tall.
        p.drawText(QRectF(inner.left(), inner.top(), inner.width(), kLogoHeight * 0.7), Qt::AlignCenter,
                   QStringLiteral("RECIBO"));
        if (m_reissue) {
            p.setFont(receiptFont(26));
            p.drawText(QRectF(inner.left(), inner.top() + kLogoHeight * 0.6, inner.width(), 60), Qt::AlignCenter,
                       QStringLiteral("(reemissão)"));
        }
        // The number box sits at the right of the band, with the number in its upper half and the
        // amount right-aligned in its lower half.
        const QRectF numberBox(inner.right() - kNumberBoxWidth, inner.top(), kNumberBoxWidth, kLogoHeight);
        p.setPen(QPen(Qt::black, 4));
        p.drawRect(numberBox);
        p.setFont(receiptFont(32));
        p.drawText(numberBox.adjusted(20, 10, -20, -kLogoHeight / 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Nº %1").arg(r.number));
        p.setFont(receiptFont(44, true));
        p.drawText(numberBox.adjusted(20, kLogoHeight / 2 - 10, -20, -10), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("R$ ") + common::formatMoney(r.amount));

        // The two parties.
        double y = inner.top() + kLogoHeight + 50;
        const QFont label = receiptFont(30, true);
        const QFont body = receiptFont(30);
        // Both captions get the width of the longer one plus 10, so the two values start at the
        // same x.
        const double labelWidth = QFontMetricsF(label).horizontalAdvance(QStringLiteral("Recebedor: ")) + 10;
        for (const auto& [caption, who] : {std::pair{QStringLiteral("Pagador:"), r.payer},
                                          std::pair{QStringLiteral("Recebedor:"), r.receiver}}) {
            p.setFont(label);
            p.drawText(QRectF(inner.left(), y, labelWidth, 50), Qt::AlignLeft | Qt::AlignVCenter, caption);
            p.setFont(body);
            p.drawText(QRectF(inner.left() + labelWidth, y, inner.width() - labelWidth, 50),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(body).elidedText(who, Qt::ElideRight, inner.width() - labelWidth));
            y += 60;
        }
        y += 30;

        // The sentence with the amount in words and the text, as large as the room allows.
        const double signatureTop = inner.bottom() - 170;
        const double placeTop = signatureTop - 90;
        const QRectF sentenceBox(inner.left(), y, inner.width(), placeTop - y - 20);
        const QString sentence = receiptSentence(r.amount, r.text);
        QFont f = body;
        // Sizes 36, 34 and so on down to 16 are tried until the wrapped sentence fits the box
        // height; if none fits, the last size tried, 16, stays in f.
        for (int units = 36; units >= 16; units -= 2) {
            f = receiptFont(units);
            const QRectF need = QFontMetricsF(f).boundingRect(sentenceBox, Qt::TextWordWrap | Qt::AlignJustify, sentence);
            if (need.height() <= sentenceBox.height())
                break;
        }
        p.setFont(f);
        p.drawText(sentenceBox, Qt::TextWordWrap | Qt::AlignJustify | Qt::AlignTop, sentence);

        p.setFont(body);
        p.drawText(QRectF(inner.left(), placeTop, inner.width(), 60), Qt::AlignRight | Qt::AlignVCenter, r.placeAndDate);

        // Who receives signs.
        const auto [name, document] = nameAndDocument(r.receiver);
        const double lineWidth = 900;
        // A 900-unit rule centred on the copy.
        const double lineLeft = inner.center().x() - lineWidth / 2;
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(lineLeft, signatureTop + 60), QPointF(lineLeft + lineWidth, signatureTop + 60));
        p.setFont(receiptFont(26));
        p.drawText(QRectF(inner.left(), signatureTop + 65, inner.width(), 45), Qt::AlignHCenter | Qt::AlignVCenter,
                   name);
        p.setFont(receiptFont(22));
        p.drawText(QRectF(inner.left(), signatureTop + 110, inner.width(), 40), Qt::AlignHCenter | Qt::AlignVCenter,
                   document);
    }

    ReceiptCopies m_copies;
    bool m_reissue;
    ReportContext m_context;
    std::vector<Receipt> m_receipts;
};

class ReceiptLayout final : public ReportLayout {
public:
    // Holds only the two choices; each prepare call makes a new PreparedReceipt from its model and
    // context.
    ReceiptLayout(ReceiptCopies copies, bool reissue)
        : m_copies(copies)
        , m_reissue(reissue)
    {
    }
    QString title() const override { return QStringLiteral("Recibo"); }
    std::unique_ptr<PreparedReport> prepare(std::shared_ptr<const ReportModel> model, ReportContext context) const override
    {
        return std::make_unique<PreparedReceipt>(m_copies, m_reissue, std::move(model), std::move(context));
    }

private:
    ReceiptCopies m_copies;
    bool m_reissue;
};

} // namespace

std::unique_ptr<ReportLayout> receiptLayout(ReceiptCopies copies, bool reissue)
{
    return std::make_unique<ReceiptLayout>(copies, reissue);
}

QString receiptSentence(base::Money amount, const QString& text)
{
    // The amount comes from amountWithWords; the text is added only when it is not blank.
    QString s = QStringLiteral("Recebi(emos) do pagador acima a importância de ") + finance::amountWithWords(amount);
    const QString t = text.trimmed();
    if (!t.isEmpty())
        s += QStringLiteral(", referente a: ") + t;
    // A text that already ends with a period gets no second one: "aluguel." stays as it is.
    if (!s.endsWith(u'.'))
        s += u'.';
    return s;
}

QString receiptPlaceAndDate(const QString& city, const QString& state, const base::Date& date)
{
    QString place = city.trimmed();
    // The state is added only after a city; a state without a city is dropped.
    if (!place.isEmpty() && !state.trimmed().isEmpty())
        place += QStringLiteral(" - ") + state.trimmed();
    const QString when = finance::dateInWords(date);
    // With no place, the result is the date words plus a period, or empty. With a place but no
    // date words, it is the place without a period.
    if (place.isEmpty())
        return when.isEmpty() ? QString() : when + u'.';
    return when.isEmpty() ? place : place + QStringLiteral(", ") + when + u'.';
}

} // namespace fin::reports
