#pragma once
// A push button whose icon and caption start at its left edge, after a padding, instead of
// standing in its middle: the wizard's step buttons. It paints itself with the style's own
// pieces, so it costs no style sheet (whose style would polish and paint every button anew).
#include <QPushButton>

namespace zvz {

class Left_Aligned_Button : public QPushButton {
    Q_OBJECT
public:
    // padding: the pixels between the button's frame and its icon.
    explicit Left_Aligned_Button(QWidget* parent = nullptr, int padding = 8);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Padding;
};

} // namespace zvz
