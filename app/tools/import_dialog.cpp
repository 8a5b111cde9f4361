/*
 * Turns an ImportPlan into a preview dialog: a heading that names the file, one list row per line
 * of importPlanLines, and the buttons that choose the outcome. "Importer" ends the dialog as
 * Accepted, "Remplacer" ends it with the custom Replace result through done, and "Annuler" rejects
 * it.
 */
#include "app/tools/import_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardo::app {

ImportDialog::ImportDialog(const ImportPlan& plan, int calendarYear, const QString& fileName,
                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Importer des relevés : essai"));
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QString::fromUtf8(
                       "Ce que l'import de « %1 » ferait ; rien n'est changé avant votre choix :")
                       .arg(QFileInfo(fileName).fileName()),
                   this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    preview_ = new QListWidget(this);
    preview_->setObjectName(QStringLiteral("apercu"));
    heading->setBuddy(preview_);
    for (const std::string& line : importPlanLines(plan, calendarYear))
        preview_->addItem(QString::fromStdString(line));
    preview_->setMinimumSize(560, 320);
    layout->addWidget(preview_);

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(QStringLiteral("Importer"), QDialogButtonBox::AcceptRole);
    import_->setObjectName(QStringLiteral("Importer"));
    // Enabled only when the plan has no errors and at least one day to add.
    import_->setEnabled(plan.errors.empty() && !plan.added.empty());
    if (!plan.conflicts.empty()) {
        replace_ = buttons->addButton(QStringLiteral("Remplacer"), QDialogButtonBox::ActionRole);
        replace_->setObjectName(QStringLiteral("Remplacer"));
        // Replacing needs no errors but no added day, so it can stay enabled while "Importer" is
        // greyed.
        replace_->setEnabled(plan.errors.empty());
        connect(replace_, &QPushButton::clicked, this, [this] { done(Replace); });
    }
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Annuler"));
    // The default button is "Importer" when it is enabled and "Annuler" otherwise, so Enter never
    // lands on a greyed button.
    cancel->setDefault(!import_->isEnabled());
    import_->setDefault(import_->isEnabled());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace vardo::app
