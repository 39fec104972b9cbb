// A drop-down list box with a flat two-colour frame in place of the style's 3-D one.
// UI thread only.
#pragma once

#include <QComboBox>

class CFlatComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CFlatComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
