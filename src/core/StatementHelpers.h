#pragma once
// Statements of the store classes: each text is prepared once per connection and reused
// (a save runs the same few statements for every line).
#include <QVariantList>
#include <optional>
#include <vector>

#include "data/Connection.h"

// The first row of the query, its columns in the order selected; nothing when there is none.
inline std::optional<QVariantList> FirstRow(const ConnectionPtr& conn, const QString& sql,
                                            const QVariantList& params = {})
{
    Statement st(*conn, sql, Statement::Reuse);
    st.bind(params);
    if (!st.step()) return std::nullopt;
    QVariantList row;
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) row << st.value(i);
    return row;
}

// The first column of every row.
inline std::vector<QVariant> FirstColumn(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {})
{
    Statement st(*conn, sql, Statement::Reuse);
    st.bind(params);
    std::vector<QVariant> out;
    while (st.step()) out.push_back(st.value(0));
    return out;
}

// Runs one write; returns the number of rows it changed.
inline int Exec(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {})
{
    Statement st(*conn, sql, Statement::Reuse);
    st.bind(params);
    return st.execute();
}

// First column of the first row; an invalid QVariant when there is no row.
inline QVariant Scalar(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {})
{
    const auto row = FirstRow(conn, sql, params);
    return row && !row->isEmpty() ? row->first() : QVariant();
}

// A number column's value; NULL counts as 0.
inline double ColumnNumber(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
