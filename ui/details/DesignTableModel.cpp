#include "ui/details/DesignTableModel.h"

#include "ui/details/DetailsFormat.h"
#include "ui/details/DetailsTexts.h"

#include <QApplication>
#include <QPalette>

#include <limits>

namespace cievka {
namespace {

namespace d = details;

const FieldDesign* fieldDesign(const DesignRow& row) {
    return std::get_if<FieldDesign>(&row.field);
}

QString tableCell(const TableAnswer& answer, char32_t separator) {
    if (const auto* found = std::get_if<FoundTurns>(&answer))
        return d::formatFixed(static_cast<double>(found->N), 0, separator);
    if (const auto* notice = std::get_if<NoTurns>(&answer))
        return *notice == NoTurns::OutsideTable ? d::cellOutside : d::cellBound;
    return d::cellFault;
}

QString fieldCell(const FieldTurnsSearch& search, char32_t separator) {
    if (const auto* design = std::get_if<FieldDesign>(&search))
        return d::formatFixed(static_cast<double>(design->N), 0, separator);
    return std::get<NoFieldTurns>(search) == NoFieldTurns::BoundReached ? d::cellBound
                                                                        : d::cellImpossible;
}

} // namespace

DesignTableModel::DesignTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void DesignTableModel::setRows(std::vector<DesignRow> rows, char32_t separator) {
    beginResetModel();
    m_rows = std::move(rows);
    m_separator = separator;
    m_stale = false;
    endResetModel();
}

void DesignTableModel::setStale(bool stale) {
    if (m_stale == stale)
        return;
    m_stale = stale;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::ForegroundRole});
}

int DesignTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DesignTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString DesignTableModel::text(const DesignRow& row, int column) const {
    const FieldDesign* design = fieldDesign(row);
    const auto fieldOnly = [&](auto value) { return design ? value(*design) : d::none; };
    switch (column) {
    case Wire:
        return d::formatFixed(row.wire, 3, m_separator);
    case Copper:
        return d::formatFixed(row.copper, 3, m_separator);
    case TableTurns:
        return tableCell(row.table, m_separator);
    case FieldTurns:
        return fieldCell(row.field, m_separator);
    case Layers:
        return fieldOnly(
            [&](const FieldDesign& f) { return d::formatFixed(double(f.layers), 0, m_separator); });
    case Thickness:
        return fieldOnly([&](const FieldDesign& f) { return d::formatFixed(f.t, 2, m_separator); });
    case Outer:
        return fieldOnly(
            [&](const FieldDesign& f) { return d::formatFixed(f.outerDiameter, 1, m_separator); });
    case WireLength:
        return fieldOnly([&](const FieldDesign& f) {
            return d::formatSignificant(f.winding.wireLength, 4, m_separator);
        });
    case Resistance:
        return fieldOnly([&](const FieldDesign& f) {
            return d::formatSignificant(f.winding.resistance, 4, m_separator);
        });
    case Mass:
        return fieldOnly([&](const FieldDesign& f) {
            return d::formatSignificant(f.winding.copperMass, 4, m_separator);
        });
    case FieldOfTable:
        return row.fieldInductanceOfTableDesign
                   ? d::formatSignificant(*row.fieldInductanceOfTableDesign, 6, m_separator)
                   : d::none;
    }
    return {};
}

double DesignTableModel::sortValue(const DesignRow& row, int column) const {
    constexpr double missing = std::numeric_limits<double>::infinity();
    const FieldDesign* design = fieldDesign(row);
    switch (column) {
    case Wire:
        return row.wire;
    case Copper:
        return row.copper;
    case TableTurns:
        if (const auto* found = std::get_if<FoundTurns>(&row.table))
            return static_cast<double>(found->N);
        return missing;
    case FieldTurns:
        return design ? static_cast<double>(design->N) : missing;
    case Layers:
        return design ? static_cast<double>(design->layers) : missing;
    case Thickness:
        return design ? design->t : missing;
    case Outer:
        return design ? design->outerDiameter : missing;
    case WireLength:
        return design ? design->winding.wireLength : missing;
    case Resistance:
        return design ? design->winding.resistance : missing;
    case Mass:
        return design ? design->winding.copperMass : missing;
    case FieldOfTable:
        return row.fieldInductanceOfTableDesign.value_or(missing);
    }
    return missing;
}

QVariant DesignTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DesignRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case SortRole:
        return sortValue(row, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (m_stale)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

QVariant DesignTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const QString headers[ColumnCount] = {
        d::columnWire,       d::columnCopper,    d::columnTableTurns,  d::columnFieldTurns,
        d::columnLayers,     d::columnThickness, d::columnOuter,       d::columnWireLength,
        d::columnResistance, d::columnMass,      d::columnFieldOfTable};
    return section >= 0 && section < ColumnCount ? headers[section] : QVariant();
}

} // namespace cievka
