#pragma once
// The four byte edits of one dotted address. "." is never typed into them: in the first three it
// moves on to the next edit. An edit entered by "." or by Tab (either way) has its whole text
// selected, so what is typed replaces the remembered byte instead of being appended to it; so has
// an edit clicked before anything is typed into it (a later click places the caret, to mend a
// digit).
#include <QObject>
#include <array>

class QLineEdit;

namespace zvz {

class Address_Row : public QObject {
    Q_OBJECT
public:
    // The row watches the edits' keys and focus; it belongs to parent.
    Address_Row(const std::array<QLineEdit*, 4>& edits, QObject* parent);

    // Puts the focus into the first edit with its whole text selected.
    void Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 4> Edits;
    std::array<bool, 4> Typed_Into{}; // since the edit was entered
};

} // namespace zvz
