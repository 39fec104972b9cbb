/*
 * Draws the samples just before the current index as three curves, with a cursor and the axis
 * labels. AddSample writes into the caller's history and moves the index to that entry; since the
 * drawn span ends before the index, the entry shows as a curve point only once the index has moved
 * past it. paintEvent copies entries, span and labels under the lock and draws after releasing it,
 * so a thread adding samples doesn't wait for painting.
 */
#include "gsensor_graph.h"

#include "gdi_painter.h"
#include "graph_geometry.h"
#include "telemetry_artwork.h"
#include "telemetry_text.h"

#include <QPainter>
#include <vector>

using namespace telemetry;

namespace {

const QColor kAxisColours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(128, 128, 255)};

// Axis 0 is x, 1 is y and any other number is z, the order also used by the colours and labels.
int AxisValue(const GSensorEntry& entry, int axis) {
    return axis == 0 ? entry.x : axis == 1 ? entry.y : entry.z;
}

} // namespace

CGSensorGraph::CGSensorGraph(QWidget* parent)
    : CDisplayWidget(QSize(kGraphWidth, kGraphHeight), GraphBackground, parent) {}

void CGSensorGraph::SetHistory(GSensorHistory* history, int index) {
    std::lock_guard lock(m_mutex);
    m_history = history;
    m_index = ClampGraphIndex(index);
}

void CGSensorGraph::AddSample(const asd::GSensorSample& sample, int index) {
    {
        std::lock_guard lock(m_mutex);
        m_labels = {AxisLabel('X', sample.x), AxisLabel('Y', sample.y), AxisLabel('Z', sample.z)};
        // The check uses the index as passed in, before clamping. A negative index therefore
        // stores nothing, though its labels show and the graph stands at 0.
        if (m_history && index >= 0 && index < static_cast<int>(m_history->size())) {
            (*m_history)[index] = {sample.x, sample.y, sample.z};
        }
        m_index = ClampGraphIndex(index);
    }
    // Requested after the lock's scope has ended, so the mutex is not held during the call.
    m_repaint.Request();
}

void CGSensorGraph::SetIndex(int index) {
    if (index < 0) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_index = ClampGraphIndex(index);
    }
    m_repaint.Request();
}

void CGSensorGraph::Reset() {
    {
        std::lock_guard lock(m_mutex);
        if (m_history) {
            // This clears the caller's own array, not a copy, so anything else reading that
            // history sees zeros too.
            m_history->fill({});
        }
        m_index = 0;
        m_labels = {};
    }
    m_repaint.Request();
}

int CGSensorGraph::CurrentIndex() const {
    std::lock_guard lock(m_mutex);
    return m_index;
}

std::array<std::string, 3> CGSensorGraph::Labels() const {
    std::lock_guard lock(m_mutex);
    return m_labels;
}

QString CGSensorGraph::ValueText() const {
    // Uses m_labels directly, because Labels() would lock the same non-recursive mutex again.
    std::lock_guard lock(m_mutex);
    return QStringLiteral("%1, %2, %3")
        .arg(QString::fromStdString(m_labels[0]), QString::fromStdString(m_labels[1]),
             QString::fromStdString(m_labels[2]));
}

void CGSensorGraph::paintEvent(QPaintEvent*) {
    std::vector<GSensorEntry> entries;
    std::array<std::string, 3> labels;
    GraphSpan span;
    {
        std::lock_guard lock(m_mutex);
        span = GraphSpanAt(m_index);
        if (m_history) {
            // The clamped index keeps the span's end within the history, so these iterators stay
            // in range. At index 50 this copies the 30 entries from 20 to 49.
            entries.assign(m_history->begin() + span.first, m_history->begin() + span.end);
        } else {
            // Without a history the span must be emptied as well, or the cursor would be drawn
            // with no curve under it.
            span = {};
        }
        labels = m_labels;
    }

    QPainter p(this);
    BeginPaint(p);

    if (!span.Empty()) {
        std::vector<QPoint> points(entries.size());
        for (int axis = 0; axis < 3; ++axis) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // Columns count from the span's first entry, so the curve always starts at column
                // 40. With 30 entries the newest is at 40 + 11 * 29 = 359, and from then on the
                // curve scrolls instead of growing.
                points[i] = {GraphX(span.first + static_cast<int>(i), span.first),
                             GraphY(AxisValue(entries[i], axis))};
            }
            p.setPen(kAxisColours[axis]);
            gdi::DrawPolyline(p, points);
        }
        const int x = GraphCursorX(span);
        p.setPen(QColor(50, 50, 50));
        gdi::DrawPolyline(p, {{x, kGraphCursorTop}, {x, kGraphCursorBottom}, {x, kGraphMarkTop}});
        p.setPen(QColor(200, 0, 0));
        // The first point is repeated at the end to close the triangle, since a polyline doesn't
        // join its ends.
        gdi::DrawPolyline(p, {{x, kGraphMarkTop},
                              {x - kGraphMarkHalfWidth, kGraphMarkBottom},
                              {x + kGraphMarkHalfWidth, kGraphMarkBottom},
                              {x, kGraphMarkTop}});
    }

    p.setFont(DisplayFont(14));
    // Outside the span check, so the labels also appear when there is no curve, as after a first
    // sample at index 0.
    for (int axis = 0; axis < 3; ++axis) {
        p.setPen(kAxisColours[axis]);
        p.drawText(QRect(kGraphLabelX[axis], kGraphLabelY, 120, 18), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(labels[axis]));
    }
}
