#pragma once
// The account templates load: replaces the chart of accounts, the account links, the
// picture rows, the departments and the item groups of a database by one template set
// (the rows of the five template tables whose kodecoa is the code).
#include <QString>

#include "data/Connection.h"

// Loads template set `code` into the database of `conn`, in one transaction: for each of
// coa, penghubung, penghubung1, TBL_DEPT and TBL_GROUP, a set without rows leaves the
// table as it is; otherwise every row is deleted and the set's rows are added in the
// order of the template's key column. In coa every amount starts at 0 except saldo.
// Throws DbError (nothing changed) on any failure.
void LoadAccountTemplates(const ConnectionPtr& conn, const QString& code);

// The template code a new database uses: the smallest kodecoa of coa_template, empty
// when the table has none.
QString FirstTemplateCode(const ConnectionPtr& conn);
