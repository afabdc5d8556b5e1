#pragma once
// Page 4: the shown point as a 16-row grid with the channel choice for the protocol, the check
// list of points for the protocol, the "КТПР" box and "Протокол". A view over PointCommands.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;

namespace workstation {
class PointCommands;
class PointSource;
}  // namespace workstation

namespace workstation::ui {

class ColumnFitter;
class ResultsGridModel;

class ResultsPage : public QWidget {
    Q_OBJECT
public:
    ResultsPage(PointCommands& model, const PointSource& channels, QWidget* parent = nullptr);

    // The results form shown, and "Протокол" and "КТПР" enabled, exactly when visible.
    void setResultsVisible(bool visible);

    QWidget* resultsForm() const { return form_; }
    QTableView* grid() const { return grid_; }
    QListView* pointList() const { return points_; }
    QMenu* pointMenu() const { return pointMenu_; }
    QCheckBox* ktprBox() const { return ktpr_; }
    QPushButton* protocolButton() const { return protocol_; }
    QLabel* pointName() const { return name_; }
    QLineEdit* referenceTemperature() const { return tref_; }

signals:
    void protocolRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildForm();
    void refreshList();
    void showPoint();
    void fitRows();
    void toggleChoice(const QModelIndex& index);
    // Fitted to every point's texts, so that another point shown moves no column.
    void fitColumns();

    PointCommands& model_;
    QWidget* form_;
    QLabel* name_;
    QLineEdit* tref_;
    ResultsGridModel* gridModel_;
    QTableView* grid_;
    ColumnFitter* columns_ = nullptr;
    QListView* points_;
    QMenu* pointMenu_;
    QCheckBox* ktpr_;
    QPushButton* protocol_;
};

}  // namespace workstation::ui
