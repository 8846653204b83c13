#pragma once
// One row of a query as values, for the store classes that read a few columns of one
// row by an indexed key.
#include <QVariantList>
#include <optional>
#include <sqlite3.h>
#include <vector>

#include "data/Connection.h"

// The first row of the query, its columns in the order selected; nothing when there is none.
inline std::optional<QVariantList> FirstRow(const ConnectionPtr& conn, const QString& sql,
                                            const QVariantList& params = {})
{
    Statement st(*conn, sql);
    st.bind(params);
    if (!st.step()) return std::nullopt;
    QVariantList row;
    const int n = sqlite3_column_count(st.get());
    for (int i = 0; i < n; ++i) row << Connection::columnValue(st.get(), i);
    return row;
}

// The first column of every row.
inline std::vector<QVariant> FirstColumn(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {})
{
    Statement st(*conn, sql);
    st.bind(params);
    std::vector<QVariant> out;
    while (st.step()) out.push_back(Connection::columnValue(st.get(), 0));
    return out;
}
