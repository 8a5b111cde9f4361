#pragma once
// Fichier > "Exporter en PDF…": the accountant's PDF of the year, saved where the user chooses.
// The item sits in the "Fichier" menu but outside the menu table, whose items are keys of the
// stored year: like the "Outils" menu, it is the window's, not the year's.
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace vardo::app {

class ToolsHost;

class PdfExport : public QObject {
public:
    // Puts the item into `fileMenu` before `before`; `notify` tells where the file went.
    PdfExport(ToolsHost& host, QMenu* fileMenu, QAction* before,
              std::function<void(const QString&)> notify, QObject* parent);

    // Stands for the save dialog in tests: the file name chosen, empty when cancelled.
    std::function<QString(QWidget*, const QString& suggested)> fileName;

    void exportYear();

private:
    ToolsHost& host_;
    std::function<void(const QString&)> notify_;
};

}  // namespace vardo::app
