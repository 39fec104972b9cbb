/*
 * Turns detected events into slider marks and builds the legend that explains them. Both take
 * their colours from EventColour, so a mark and its legend entry agree.
 */
#include "event_slider_marks.h"

QColor EventColour(events::EventKind kind) {
    switch (kind) {
    case events::EventKind::Impact:
        return {235, 40, 40};
    case events::EventKind::Braking:
        return {255, 150, 0};
    case events::EventKind::Acceleration:
        return {70, 210, 70};
    case events::EventKind::Cornering:
        return {40, 170, 255};
    case events::EventKind::Index:
        return {230, 90, 230};
    }
    // Reached only by a value that has no case above.
    return Qt::white;
}

QString EventLegend() {
    // Listed by hand: a kind left out here would still get marks but no legend entry.
    constexpr events::EventKind kKinds[] = {events::EventKind::Impact, events::EventKind::Braking,
                                            events::EventKind::Acceleration,
                                            events::EventKind::Cornering, events::EventKind::Index};
    QString legend = QStringLiteral("<small>");
    for (events::EventKind kind : kKinds) {
        legend += QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2 ")
                      .arg(EventColour(kind).name(), QString::fromLatin1(EventKindTitle(kind)));
    }
    return legend + QStringLiteral("</small>");
}

std::vector<SliderMark> SliderMarksOf(const std::vector<events::DetectedEvent>& detected) {
    std::vector<SliderMark> marks;
    for (const events::DetectedEvent& event : detected) {
        // The tip is rich text, so a "<" in the label or text must be escaped or it would be read
        // as markup. Both go into one arg() call, so a "%2" inside the label is not replaced.
        const QString tip =
            QStringLiteral("<b>%1</b><br>%2")
                .arg(QString::fromStdString(events::EventLabel(event)).toHtmlEscaped(),
                     QString::fromStdString(event.text).toHtmlEscaped());
        marks.push_back({event.position, EventColour(event.kind), tip});
    }
    return marks;
}
