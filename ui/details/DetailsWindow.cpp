#include "ui/details/DetailsWindow.h"

#include "calc/number_text.h"
#include "ui/details/DesignTableModel.h"
#include "ui/details/DetailsFormat.h"
#include "ui/details/DetailsPlot.h"
#include "ui/details/DetailsTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace cievka {
namespace {

namespace d = details;

// Runs one kind of work off the thread, one request at a time. A request made while another
// runs waits, replacing any request that was waiting already; a result is delivered only when
// no newer request was made meanwhile.
template <class Request, class Result> class LatestJob {
public:
    using Work = Result (*)(const Request&);
    using Deliver = std::function<void(const Request&, const Result&)>;

    LatestJob(QObject* context, QThreadPool* pool, Work work, Deliver deliver)
        : m_pool(pool), m_work(work), m_deliver(std::move(deliver)) {
        QObject::connect(&m_watcher, &QFutureWatcherBase::finished, context,
                         [this] { finished(); });
    }

    void request(const Request& request) {
        m_wanted = request;
        ++m_generation;
        if (m_running)
            m_waiting = true;
        else
            launch();
    }

    // Forgets the request on its way; a result still running is dropped.
    void cancel() {
        m_wanted.reset();
        m_waiting = false;
        ++m_generation;
    }

    bool busy() const { return m_running || m_waiting; }
    const std::optional<Request>& wanted() const { return m_wanted; }

private:
    void launch() {
        m_waiting = false;
        m_running = true;
        m_runningGeneration = m_generation;
        const Request request = *m_wanted;
        const Work work = m_work;
        m_watcher.setFuture(QtConcurrent::run(m_pool, [request, work] { return work(request); }));
    }

    void finished() {
        m_running = false;
        if (m_waiting) {
            launch();
            return;
        }
        if (m_runningGeneration == m_generation && m_wanted)
            m_deliver(*m_wanted, m_watcher.result());
    }

    QThreadPool* m_pool;
    Work m_work;
    Deliver m_deliver;
    QFutureWatcher<Result> m_watcher;
    std::optional<Request> m_wanted;
    std::uint64_t m_generation = 0;
    std::uint64_t m_runningGeneration = 0;
    bool m_running = false;
    bool m_waiting = false;
};

QString defaultSavePath(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, d::saveTitle, d::defaultCsvName, d::csvFilter);
}

void runModally(QMessageBox& box) {
    box.exec();
}

QString inputName(MainInput input) {
    switch (input) {
    case MainInput::Inductance:
        return d::nameL;
    case MainInput::Turns:
        return d::nameN;
    case MainInput::Wire:
        return d::nameFi;
    case MainInput::Length:
        return d::nameV;
    case MainInput::Diameter:
        return d::nameD;
    }
    return {};
}

const std::string& inputText(const CoilInputs& inputs, MainInput input) {
    switch (input) {
    case MainInput::Inductance:
        return inputs.inductance;
    case MainInput::Turns:
        return inputs.turns;
    case MainInput::Wire:
        return inputs.wire;
    case MainInput::Length:
        return inputs.length;
    case MainInput::Diameter:
        break;
    }
    return inputs.diameter;
}

QString faultText(FaultKind kind) {
    return QString::fromUtf8(CalcFault(kind).what());
}

// A value on show: selectable, so that it can be copied.
QLabel* valueLabel(const char* name) {
    auto* label = new QLabel(d::none);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

QLabel* statusLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

std::optional<double> readPositive(const std::string& text, char32_t separator) {
    try {
        const auto value = ParseFieldNumber(text, separator);
        if (value && *value > 0 && std::isfinite(*value))
            return value;
    } catch (const CalcFault&) {
    }
    return std::nullopt;
}

} // namespace

struct DetailsWindow::Jobs {
    // One worker, so that the other core stays with the windows while the user types.
    // Declared first: it waits for a running task only after the watchers are gone.
    QThreadPool pool;
    LatestJob<FieldRequest, FieldResult> field;
    LatestJob<DesignRequest, DesignResult> design;

    explicit Jobs(DetailsWindow* window)
        : field(window, &pool, &ComputeField,
                [window](const FieldRequest& request, const FieldResult& result) {
                    window->m_shownField = request;
                    window->showFieldResult(result);
                }),
          design(window, &pool, &ComputeDesignTable,
                 [window](const DesignRequest&, const DesignResult& result) {
                     window->showDesignResult(result);
                 }) {
        pool.setMaxThreadCount(1);
        pool.setThreadPriority(QThread::LowPriority);
    }
};

DetailsWindow::DetailsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_savePath(defaultSavePath), m_errorReporter(runModally) {
    setObjectName(QStringLiteral("DetailsWindow"));
    setWindowTitle(d::title);
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_jobs = std::make_unique<Jobs>(this);

    m_notice = statusLabel("noticeLabel");
    m_notice->hide();

    // The coil.
    auto* windingBox = new QGroupBox(d::windingSection);
    windingBox->setObjectName(QStringLiteral("windingBox"));
    auto* winding = new QFormLayout(windingBox);
    winding->addRow(d::turns, valueLabel("turnsValue"));
    winding->addRow(d::layers, valueLabel("layersValue"));
    winding->addRow(d::turnsPerLayer, valueLabel("turnsPerLayerValue"));
    winding->addRow(d::thickness, valueLabel("thicknessValue"));
    winding->addRow(d::outerDiameter, valueLabel("outerValue"));
    winding->addRow(d::meanTurn, valueLabel("meanTurnValue"));
    winding->addRow(d::wireLength, valueLabel("wireLengthValue"));
    winding->addRow(d::resistance, valueLabel("resistanceValue"));
    winding->addRow(d::copperMass, valueLabel("massValue"));
    m_copperEdit = new QLineEdit;
    m_copperEdit->setObjectName(QStringLiteral("copperEdit"));
    m_copperEdit->setPlaceholderText(d::copperPlaceholder);
    m_copperEdit->setToolTip(d::copperHint);
    m_copperEdit->setMaximumWidth(120);
    winding->addRow(d::copperDiameter, m_copperEdit);

    auto* inductanceBox = new QGroupBox(d::inductanceSection);
    inductanceBox->setObjectName(QStringLiteral("inductanceBox"));
    auto* inductance = new QGridLayout(inductanceBox);
    const QString headers[] = {d::tableMethod, d::fieldMethod, d::ratio};
    for (int column = 0; column < 3; ++column) {
        auto* header = new QLabel(headers[column]);
        header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        inductance->addWidget(header, 0, column);
    }
    inductance->addWidget(valueLabel("tableInductanceValue"), 1, 0);
    inductance->addWidget(valueLabel("fieldInductanceValue"), 1, 1);
    inductance->addWidget(valueLabel("ratioValue"), 1, 2);
    auto* sentence = statusLabel("methodsSentence");
    sentence->setText(d::methodsSentence);
    inductance->addWidget(sentence, 2, 0, 1, 3);

    m_fieldDesignBox = new QGroupBox(d::fieldDesignSection);
    m_fieldDesignBox->setObjectName(QStringLiteral("fieldDesignBox"));
    auto* design = new QFormLayout(m_fieldDesignBox);
    design->addRow(d::turns, valueLabel("designTurnsValue"));
    design->addRow(d::layers, valueLabel("designLayersValue"));
    design->addRow(d::thickness, valueLabel("designThicknessValue"));
    design->addRow(d::outerDiameter, valueLabel("designOuterValue"));
    design->addRow(d::fieldInductance, valueLabel("designInductanceValue"));
    design->addRow(d::wireLength, valueLabel("designWireLengthValue"));
    design->addRow(d::resistance, valueLabel("designResistanceValue"));
    design->addRow(d::copperMass, valueLabel("designMassValue"));
    m_designStatus = statusLabel("designStatus");
    design->addRow(m_designStatus);

    auto* coilPage = new QWidget;
    coilPage->setObjectName(QStringLiteral("coilPage"));
    auto* coilLayout = new QGridLayout(coilPage);
    coilLayout->addWidget(windingBox, 0, 0, 2, 1);
    coilLayout->addWidget(inductanceBox, 0, 1);
    coilLayout->addWidget(m_fieldDesignBox, 1, 1);
    coilLayout->setRowStretch(2, 1);

    // The design table.
    m_tableInputs = statusLabel("tableInputs");
    m_tableStatus = statusLabel("tableStatus");
    m_model = new DesignTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(DesignTableModel::SortRole);
    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("designView"));
    m_view->setModel(m_proxy);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(DesignTableModel::Wire, Qt::AscendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->verticalHeader()->hide();
    m_copyButton = new QPushButton(d::copyButton);
    m_copyButton->setObjectName(QStringLiteral("copyButton"));
    m_saveButton = new QPushButton(d::saveButton);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_tableStatus, 1);
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_saveButton);
    auto* tablePage = new QWidget;
    tablePage->setObjectName(QStringLiteral("tablePage"));
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->addWidget(m_tableInputs);
    tableLayout->addWidget(m_view, 1);
    tableLayout->addLayout(buttons);

    // The plot.
    m_plot = new DetailsPlot;
    m_plot->setObjectName(QStringLiteral("plot"));
    m_plotStatus = statusLabel("plotStatus");
    auto* plotPage = new QWidget;
    plotPage->setObjectName(QStringLiteral("plotPage"));
    auto* plotLayout = new QVBoxLayout(plotPage);
    plotLayout->addWidget(m_plot, 1);
    plotLayout->addWidget(m_plotStatus);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(coilPage, d::coilTab);
    m_tabs->addTab(tablePage, d::tableTab);
    m_tabs->addTab(plotPage, d::plotTab);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addWidget(m_tabs, 1);
    resize(840, 540);

    connect(m_copperEdit, &QLineEdit::textChanged, this, &DetailsWindow::refresh);
    connect(m_copyButton, &QPushButton::clicked, this, &DetailsWindow::copyTable);
    connect(m_saveButton, &QPushButton::clicked, this, &DetailsWindow::saveCsv);
    updateButtons();
}

DetailsWindow::~DetailsWindow() = default;

void DetailsWindow::setSavePathSource(SavePathSource source) {
    m_savePath = std::move(source);
}

void DetailsWindow::setErrorReporter(ErrorReporter reporter) {
    m_errorReporter = std::move(reporter);
}

bool DetailsWindow::isBusy() const {
    return m_jobs->field.busy() || m_jobs->design.busy();
}

QString DetailsWindow::number(double value, int decimals) const {
    return d::formatFixed(value, decimals, m_inputs.separator);
}

void DetailsWindow::follow(const CoilInputs& inputs) {
    m_inputs = inputs;
    // A closed window costs the keystroke nothing; it catches up when it is shown again.
    m_behind = !isVisible();
    if (!m_behind)
        refresh();
}

void DetailsWindow::followAfterPass(const CoilInputs& inputs) {
    m_inputs = inputs;
    if (m_followQueued)
        return;
    m_followQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followQueued = false;
            follow(m_inputs);
        },
        Qt::QueuedConnection);
}

void DetailsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_behind) {
        m_behind = false;
        refresh();
    }
}

void DetailsWindow::refresh() {
    const char32_t sep = m_inputs.separator;
    m_copper.reset();
    m_copperInvalid = false;
    const std::string copperText = m_copperEdit->text().toStdString();
    if (!m_copperEdit->text().trimmed().isEmpty()) {
        m_copper = readPositive(copperText, sep);
        m_copperInvalid = !m_copper;
    }
    m_snapshot = DescribeCoil(m_inputs, m_copper);
    showSnapshot();

    const CoilSnapshot& s = m_snapshot;

    // The field design and the plot need the wire, V and D; the design the wanted L.
    const bool coilReadable = !s.stop && s.fi && s.V && s.D;
    if (coilReadable) {
        FieldRequest request;
        request.fi = *s.fi;
        request.V = *s.V;
        request.D = *s.D;
        request.copper = m_copper.value_or(*s.fi);
        if (m_inputs.inductanceMode) {
            request.wanted = s.L;
            if (s.turns && s.geometry && s.geometry->L)
                request.tableMark = PlotPoint{*s.turns, *s.geometry->L};
        } else if (s.turns && s.geometry) {
            if (s.geometry->L) {
                request.shownLevel = s.geometry->L;
                request.tableMark = PlotPoint{*s.turns, *s.geometry->L};
            }
            if (s.field)
                request.fieldMark = PlotPoint{*s.turns, s.field->microhenries};
        }
        if (m_shownField && *m_shownField == request && !m_jobs->field.busy()) {
            // Already on show.
        } else {
            m_jobs->field.request(request);
            m_plot->setStale(true);
            m_fieldDesignBox->setEnabled(false);
            m_designStatus->setText(d::computing);
            m_plotStatus->setText(d::computing);
        }
    } else {
        m_jobs->field.cancel();
        m_shownField.reset();
        m_plot->clear();
        clearFieldDesign(QString());
        m_plotStatus->setText(d::nothingToPlot);
    }

    // The design table: the wanted L, or in turns mode the table method's L of the coil shown.
    std::optional<DesignRequest> design;
    const auto V = readPositive(m_inputs.length, sep);
    const auto D = readPositive(m_inputs.diameter, sep);
    std::optional<double> L;
    if (m_inputs.inductanceMode)
        L = readPositive(m_inputs.inductance, sep);
    else if (!s.stop && !s.fault && s.geometry && s.geometry->L && *s.geometry->L > 0)
        L = s.geometry->L;
    if (V && D && L) {
        const auto fi = readPositive(m_inputs.wire, sep);
        const double enamel = m_copper && fi ? std::max(0.0, *fi - *m_copper) : 0.0;
        design = DesignRequest{*L, *V, *D, enamel};
    }
    if (design) {
        m_tableInputs->setText(d::tableFor.arg(
            d::formatShort(design->L, 7, sep), d::formatShort(design->V, 7, sep),
            d::formatShort(design->D, 7, sep),
            design->enamel > 0 ? d::tableEnamel.arg(d::formatFixed(design->enamel, 3, sep))
                               : QString()));
        if (!(m_shownDesign && *m_shownDesign == *design && !m_jobs->design.busy())) {
            m_jobs->design.request(*design);
            setDesignStale(true);
        }
    } else {
        m_jobs->design.cancel();
        m_shownDesign.reset();
        m_model->setRows({}, sep);
        m_tableInputs->setText(d::noWanted);
        m_tableStatus->clear();
        updateButtons();
    }
    emit updated();
}

void DetailsWindow::showSnapshot() {
    const CoilSnapshot& s = m_snapshot;
    const char32_t sep = m_inputs.separator;
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QLatin1String(name))->setText(text);
    };

    QStringList notices;
    if (!m_inputs.passRan)
        notices << d::notYetCalculated;
    if (s.stop) {
        const QString name = inputName(s.stop->input);
        notices << (s.stop->notANumber
                        ? d::notANumber.arg(name, qText(inputText(m_inputs, s.stop->input)))
                        : d::zero.arg(name));
    }
    if (s.fault)
        notices << d::fault.arg(faultText(*s.fault));
    if (s.tableNotice)
        notices << (*s.tableNotice == NoTurns::OutsideTable ? d::outsideTable : d::tableBound);
    if (!m_inputs.inductanceMode && s.geometry && !s.geometry->L)
        notices << d::outsideTable;
    if (s.geometry && !s.field)
        notices << d::fieldImpossible;
    if (m_copperInvalid)
        notices << d::badCopper.arg(m_copperEdit->text());
    m_notice->setText(notices.join(QLatin1Char('\n')));
    m_notice->setVisible(!notices.isEmpty());

    const auto turnsText = [&](double N) { return number(N, N == std::floor(N) ? 0 : 4); };
    if (s.geometry && s.turns) {
        const CoilGeometry& g = *s.geometry;
        set("turnsValue", turnsText(*s.turns));
        set("layersValue", number(static_cast<double>(g.layers), 0));
        set("thicknessValue", number(g.t, 1));
        set("outerValue", number(g.outerDiameter, 1));
    } else {
        for (const char* name : {"turnsValue", "layersValue", "thicknessValue", "outerValue"})
            set(name, d::none);
    }
    if (s.winding) {
        const WindingDetails& w = *s.winding;
        set("turnsPerLayerValue", number(static_cast<double>(w.turnsPerLayer), 0));
        set("meanTurnValue", d::formatSignificant(w.meanTurnLength, 5, sep));
        set("wireLengthValue", d::formatSignificant(w.wireLength, 4, sep));
        set("resistanceValue",
            m_copperInvalid ? d::none : d::formatSignificant(w.resistance, 4, sep));
        set("massValue", m_copperInvalid ? d::none : d::formatSignificant(w.copperMass, 4, sep));
    } else {
        for (const char* name : {"turnsPerLayerValue", "meanTurnValue", "wireLengthValue",
                                 "resistanceValue", "massValue"})
            set(name, d::none);
    }

    // NaN where a value is missing.
    const double tableL = s.geometry && s.geometry->L ? *s.geometry->L : std::nan("");
    const double fieldL = s.field ? s.field->microhenries : std::nan("");
    set("tableInductanceValue", std::isnan(tableL) ? d::none : number(tableL, 3));
    set("fieldInductanceValue",
        std::isnan(fieldL) ? d::none : d::formatSignificant(fieldL, 6, sep));
    set("ratioValue", tableL != 0 ? d::formatFixed(fieldL / tableL, 3, sep) : d::none);

    m_fieldDesignBox->setVisible(m_inputs.inductanceMode);
}

void DetailsWindow::clearFieldDesign(const QString& why) {
    for (QLabel* value : m_fieldDesignBox->findChildren<QLabel*>()) {
        if (value->objectName().endsWith(QLatin1String("Value")))
            value->setText(d::none);
    }
    m_designStatus->setText(why);
    m_fieldDesignBox->setEnabled(true);
}

void DetailsWindow::showFieldResult(const FieldResult& result) {
    const char32_t sep = m_inputs.separator;
    m_plot->setData(result.plot, sep, !m_inputs.inductanceMode);
    m_plotStatus->setText(result.plot.table.empty() && result.plot.field.empty() ? d::nothingToPlot
                                                                                 : QString());

    if (result.fault) {
        clearFieldDesign(d::fieldFault.arg(faultText(*result.fault)));
    } else if (!result.design) {
        clearFieldDesign(m_inputs.inductanceMode ? d::noWanted : QString());
    } else if (const auto* design = std::get_if<FieldDesign>(&*result.design)) {
        const auto set = [this](const char* name, const QString& text) {
            m_fieldDesignBox->findChild<QLabel*>(QLatin1String(name))->setText(text);
        };
        set("designTurnsValue", number(static_cast<double>(design->N), 0));
        set("designLayersValue", number(static_cast<double>(design->layers), 0));
        set("designThicknessValue", number(design->t, 1));
        set("designOuterValue", number(design->outerDiameter, 1));
        set("designInductanceValue", d::formatSignificant(design->L, 6, sep));
        set("designWireLengthValue", d::formatSignificant(design->winding.wireLength, 4, sep));
        set("designResistanceValue",
            m_copperInvalid ? d::none : d::formatSignificant(design->winding.resistance, 4, sep));
        set("designMassValue",
            m_copperInvalid ? d::none : d::formatSignificant(design->winding.copperMass, 4, sep));
        m_designStatus->clear();
        m_fieldDesignBox->setEnabled(true);
    } else {
        clearFieldDesign(std::get<NoFieldTurns>(*result.design) == NoFieldTurns::BoundReached
                             ? d::fieldBound
                             : d::fieldImpossible);
    }
    emit updated();
}

void DetailsWindow::showDesignResult(const DesignResult& result) {
    m_shownDesign = result.request;
    m_model->setRows(result.rows, m_inputs.separator);
    m_tableStatus->setText(result.fault ? d::fieldFault.arg(faultText(*result.fault)) : QString());
    updateButtons();
    emit updated();
}

void DetailsWindow::setDesignStale(bool stale) {
    m_model->setStale(stale);
    m_tableStatus->setText(stale ? d::computing : QString());
    updateButtons();
}

void DetailsWindow::updateButtons() {
    // Only rows of the inputs on show may leave the window.
    const bool current = m_model->rowCount() > 0 && !m_model->isStale();
    m_copyButton->setEnabled(current);
    m_saveButton->setEnabled(current);
}

QString DetailsWindow::tableText() const {
    QStringList lines;
    QStringList header;
    for (int column = 0; column < m_proxy->columnCount(); ++column)
        header << m_proxy->headerData(column, Qt::Horizontal).toString();
    lines << header.join(QLatin1Char('\t'));
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_proxy->columnCount(); ++column)
            cells << m_proxy->index(row, column).data().toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void DetailsWindow::copyTable() {
    QApplication::clipboard()->setText(tableText());
}

void DetailsWindow::saveCsv() {
    const QString path = m_savePath(this);
    if (path.isEmpty())
        return;
    const std::string csv = DesignTableCsv(m_model->rows());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(csv.data(), static_cast<qint64>(csv.size()));
        if (file.commit())
            return;
    }
    QMessageBox box(QMessageBox::Critical, d::title, d::saveFailed.arg(path, file.errorString()),
                    QMessageBox::Ok, this);
    box.setWindowModality(Qt::WindowModal);
    m_errorReporter(box);
}

} // namespace cievka
