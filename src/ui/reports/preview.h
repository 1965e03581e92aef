#pragma once

#include "reports/layout.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace fin::ui {

// "Previsão do relatório": one page at a time, drawn from the report's rows
// when it is shown; page navigation, zoom, print and save. Opens maximized
// at 100 %.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(const reports::PreparedReport& report, QWidget* parent = nullptr);

    int page() const { return m_page; }   // from 0
    void showPage(int index);
    // 1.0 is 100 %.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The page as it is on screen now.
    const QImage& pageImage() const { return m_image; }

    void btnImprimirClick();
    void btnSalvarClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* button(const QString& caption, const QString& name);
    void zoomChosen(int index);
    void render();

    const reports::PreparedReport& m_report;
    QScrollArea* m_scroll;
    QLabel* m_canvas;
    QSpinBox* m_pageBox;
    QLabel* m_pageCount;
    QComboBox* m_zoomBox;
    QPushButton* m_first;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_last;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_image;
};

} // namespace fin::ui
