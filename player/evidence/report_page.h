// A report's pages as a column of lines: titles, headings, "label: value" rows and
// plain lines, one under the other, on A4 at 72 units per inch; a new page when the
// column is full.
#pragma once

#include <QPainter>

#include <string>

class QPdfWriter;

namespace evidence {

class ReportPage {
public:
    explicit ReportPage(QPdfWriter& writer);

    bool Active() const { return m_painter.isActive(); }
    void Title(const std::string& text);
    void Heading(const std::string& text);
    void Row(const std::string& label, const std::string& value);
    void Line(const std::string& text);
    void NewPage();
    // Ends the document; false when it could not be written.
    bool End();

    QPainter& Painter() { return m_painter; }
    double Left() const { return kMargin; }
    double Width() const;
    double Y() const { return m_y; }

private:
    static constexpr double kMargin = 48;
    void Text(const std::string& text, double x, const QFont& font);
    void Room(double height);

    QPdfWriter& m_writer;
    QPainter m_painter;
    QFont m_body, m_bold, m_heading, m_title;
    double m_y = kMargin;
};

} // namespace evidence
