// A caption box with rounded top corners and bold text, used as a section title in
// dialogs. UI thread only.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class CCaptionLabel : public QWidget {
    Q_OBJECT

public:
    // Width of the box from the left edge, whatever the control's width (it is clipped).
    static constexpr int kBoxWidth = 120;

    explicit CCaptionLabel(QWidget* parent = nullptr);

    // Stores the colours and text; the dialog calls it before the label is first shown.
    void SetCaption(const QColor& box, const QColor& background, const QColor& text,
                    const QString& caption);

    QString Caption() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_boxColour;
    QColor m_backgroundColour;
    QColor m_textColour;
    QString m_text;
};
