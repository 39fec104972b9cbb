// The G-sensor graph: the last 30 samples of the three axes as running curves, a cursor
// at the newest drawn sample, and the latest sample's values in g below.
//
// Threads: SetHistory, AddSample, SetIndex and Reset may be called from any thread (the
// engine calls the first three on the playback thread, the main window Reset on stop).
// The lock below guards the index, the labels and every read and write of the history
// made through the graph; each call queues one repaint. Painting happens on the UI thread.
//
// The history holds 3000 entries. Samples with an index of 3000 or more are not stored
// (their labels still show) and the graph stands at most at index 3000, so it never
// writes or reads past the history.
// The widget must outlive the threads that call it: join the playback thread first.
#pragma once

#include "asd_format.h"
#include "display_widget.h"
#include "gsensor_history.h"
#include "queued_repaint.h"

#include <array>
#include <mutex>
#include <string>

class CGSensorGraph : public CDisplayWidget {
    Q_OBJECT

public:
    explicit CGSensorGraph(QWidget* parent = nullptr);

    // The history the graph writes and reads, owned by the caller and kept alive while
    // the graph may use it; the graph stands at index. No repaint.
    void SetHistory(GSensorHistory* history, int index);
    // Stores the sample at index, stands there and shows its values in the labels.
    void AddSample(const asd::GSensorSample& sample, int index);
    // Stands at index (backward play, restart); a negative index is ignored.
    void SetIndex(int index);
    // Zeroes the history, stands at 0 and empties the labels.
    void Reset() override;

    int CurrentIndex() const;
    std::array<std::string, 3> Labels() const;
    // The three labels, joined with commas.
    QString ValueText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable std::mutex m_mutex; // guards m_history (pointer and entries), m_index, m_labels
    GSensorHistory* m_history = nullptr;
    int m_index = 0;
    std::array<std::string, 3> m_labels;
    QueuedRepaint m_repaint{this};
};
