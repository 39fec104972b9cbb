// The column heading band of a CSkinListCtrl, drawn from the header artwork
// with each heading's text centred (cut with an ellipsis when it does not fit).
// User-interface thread only.
#pragma once

#include <QHeaderView>

class CSkinHeaderCtrl : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kBandHeight = 15;

    explicit CSkinHeaderCtrl(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
