/*
 * Draws text down PDF pages with one QPainter, keeping in m_y the top of the space still free. The
 * public text methods first ask Room for their height, which starts a new page when needed, then
 * draw and move m_y down. End closes the document and tells whether that worked.
 */
#include "report_page.h"

#include <QPdfWriter>

namespace evidence {

ReportPage::ReportPage(QPdfWriter& writer)
    : m_writer(writer), m_painter(&writer), m_body("DejaVu Sans", 9), m_bold(m_body),
      m_heading("DejaVu Sans", 12), m_title("DejaVu Sans", 18) {
    m_painter.setFont(m_body);
    m_bold.setBold(true);
    m_heading.setBold(true);
    m_title.setBold(true);
    // No ligatures, so that "off" stays three letters for a reader that copies the
    // text out.
    for (QFont* font : {&m_body, &m_bold, &m_heading, &m_title}) {
        font->setStyleStrategy(QFont::PreferNoShaping);
    }
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

double ReportPage::Width() const {
    return m_writer.width() - 2 * kMargin;
}

void ReportPage::Room(double height) {
    // On a page 842 units high the limit is 794: a line of 13 at 785 would end at 798, so it goes
    // to a new page.
    if (m_y + height > m_writer.height() - kMargin) {
        NewPage();
    }
}

void ReportPage::Text(const std::string& text, double x, const QFont& font) {
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    // drawText places the baseline, so the point size is added to the top of the line.
    m_painter.drawText(QPointF(x, m_y + font.pointSizeF()), QString::fromLatin1(text.c_str()));
    m_painter.setFont(m_body); // what the plots and captions draw with
}

void ReportPage::Title(const std::string& text) {
    Room(30);
    Text(text, kMargin, m_title);
    m_y += 30;
}

void ReportPage::Heading(const std::string& text) {
    // Asks for 40 but uses 28, so at least 12 units stay free below a heading.
    Room(40);
    m_y += 8;
    Text(text, kMargin, m_heading);
    m_y += 20;
}

void ReportPage::Row(const std::string& label, const std::string& value) {
    Room(13);
    Text(label, kMargin, m_bold);
    Text(value, kMargin + 110, m_body);
    m_y += 13;
}

void ReportPage::Line(const std::string& text) {
    Room(13);
    Text(text, kMargin, m_body);
    m_y += 13;
}

void ReportPage::NewPage() {
    m_writer.newPage();
    m_y = kMargin;
}

bool ReportPage::End() {
    return m_painter.end();
}

} // namespace evidence
