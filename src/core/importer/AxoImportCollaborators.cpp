// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportCollaborators.h"

#include "core/importer/AxoImportService.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"

namespace {

// Supplies the import's default parts: thin adapters give the repository and database singletons
// the plain function form the members expect, and withDefaults puts them only where a member is
// empty. The singletons are looked up at each call, not when the defaults are filled in.
QCoro::Task<std::optional<ExamList>> findInRepository(QString code)
{
    return ExamRepository::instance().queryExamByUniqueCode(std::move(code));
}

qint64 insertIntoDatabase(const ExamList &record)
{
    return DbHelper::instance().insertExam(record);
}

qint64 deleteFromDatabase(const QString &code)
{
    return DbHelper::instance().deleteExam(code);
}

} // namespace

AxoImportCollaborators AxoImportCollaborators::withDefaults() const
{
    // Works on a copy, so the caller's set keeps its empty members and parts already given are
    // left as they are.
    AxoImportCollaborators filled = *this;
    if (!filled.imageClient)
        filled.imageClient = std::make_shared<AxoImageDownloader>();
    if (!filled.decodeAxo)
        filled.decodeAxo = &AxoImportService::_defaultDecodeAxo;
    if (!filled.examRoot)
        filled.examRoot = &AxoImportService::_defaultExamRoot;
    if (!filled.imageRoot)
        filled.imageRoot = &AxoImportService::_defaultImageRoot;
    if (!filled.findExamByUniqueCode)
        filled.findExamByUniqueCode = &findInRepository;
    if (!filled.insertExam)
        filled.insertExam = &insertIntoDatabase;
    if (!filled.deleteExam)
        filled.deleteExam = &deleteFromDatabase;
    return filled;
}
