#pragma once
// "Indemnités kilométriques": the allowance of the year's professional kilometres, with the
// vehicle's kind (car, motorcycle, moped) and the check box of an electric vehicle, which the
// options file keeps with the year.
#include <QDialog>

#include "ledger/form_model.h"
#include "ledger/year_derivation.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vardo::app {

class AllowanceDialog : public QDialog {
    Q_OBJECT
public:
    // figures: the year's derivation, with the focused box counted as left.
    AllowanceDialog(const FormModel& form, DerivedYear figures, std::string programFolder,
                    QWidget* parent);

    // The year is only shown: its options are shown, not changed.
    void showOnly();

    QCheckBox* electric() const { return electric_; }
    QComboBox* kind() const { return kind_; }
    QString shownText() const;

private:
    void refresh();
    void electricToggled(bool on);
    void kindChosen(int index);

    const FormModel& form_;
    DerivedYear figures_;
    std::string programFolder_;
    QLabel* lines_;
    QLabel* amount_;
    QCheckBox* electric_;
    QComboBox* kind_;
};

}  // namespace vardo::app
