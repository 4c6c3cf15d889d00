#pragma once

#include "ui/CoilInputs.h"
#include "ui/DetailsView.h"
#include "ui/details/DetailsCalc.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace cievka {

class DesignTableModel;
class DetailsPlot;

// "Podrobnosti vinutia": a separate, resizable window beside the main window that follows its
// every pass. It shows the winding of the coil on show (wire length, resistance, copper mass),
// the table method's inductance beside the field calculation's, the field design for the wanted
// L, a design table over the standard wire diameters and a plot of L against N.
//
// The coil itself is worked out on the window's thread once the keystroke's pass has returned
// to the event loop (followAfterPass), so the main window's results never wait for it; the
// field design, the design table and the plot run off the window's thread. The newest inputs win:
// what is on show for older inputs is greyed out until the newer results arrive.
class DetailsWindow : public QWidget, public DetailsView {
    Q_OBJECT
public:
    explicit DetailsWindow(QWidget* parent = nullptr);
    ~DetailsWindow() override;

    QWidget* widget() override { return this; }

    // Asks where to save the CSV; an empty path cancels. The standard file dialog by default.
    using SavePathSource = std::function<QString(QWidget* parent)>;
    void setSavePathSource(SavePathSource source);
    // Shows an error box. Run modally by default; tests record it instead.
    using ErrorReporter = std::function<void(QMessageBox& box)>;
    void setErrorReporter(ErrorReporter reporter);

    const CoilSnapshot& snapshot() const { return m_snapshot; }
    // Work off the thread is running or waiting.
    bool isBusy() const;
    DesignTableModel* designModel() const { return m_model; }
    DetailsPlot* plot() const { return m_plot; }
    // The design table in the order on show, with its header row, tab-separated.
    QString tableText() const;

public slots:
    void follow(const cievka::CoilInputs& inputs) override;
    void followAfterPass(const cievka::CoilInputs& inputs) override;
    void copyTable();
    void saveCsv();

signals:
    // After every change of what the window shows.
    void updated();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Jobs;

    void refresh();
    void showSnapshot();
    void showFieldResult(const FieldResult& result);
    void clearFieldDesign(const QString& why);
    void showDesignResult(const DesignResult& result);
    void setDesignStale(bool stale);
    void updateButtons();
    QString number(double value, int decimals) const;

    CoilInputs m_inputs;
    // Inputs arrived while the window was closed.
    bool m_behind = false;
    bool m_followQueued = false;
    CoilSnapshot m_snapshot;
    std::optional<double> m_copper;
    bool m_copperInvalid = false;
    std::optional<DesignRequest> m_shownDesign;
    std::optional<FieldRequest> m_shownField;
    std::unique_ptr<Jobs> m_jobs;
    SavePathSource m_savePath;
    ErrorReporter m_errorReporter;

    QLabel* m_notice;
    QTabWidget* m_tabs;
    QLineEdit* m_copperEdit;
    QGroupBox* m_fieldDesignBox;
    QLabel* m_designStatus;
    QLabel* m_tableInputs;
    QLabel* m_tableStatus;
    QTableView* m_view;
    DesignTableModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QPushButton* m_copyButton;
    QPushButton* m_saveButton;
    DetailsPlot* m_plot;
    QLabel* m_plotStatus;
};

} // namespace cievka
