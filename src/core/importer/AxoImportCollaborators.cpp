#include "core/importer/AxoImportCollaborators.h"

#include "core/importer/AxoImportService.h"
#include "core/store/ExamRepository.h"

namespace {

QCoro::Task<std::optional<ExamList>> findInRepository(QString code)
{
    return ExamRepository::instance().queryExamByUniqueCode(std::move(code));
}

QCoro::Task<qint64> insertIntoRepository(ExamList record)
{
    return ExamRepository::instance().insertExam(std::move(record));
}

QCoro::Task<qint64> deleteFromRepository(QString code)
{
    return ExamRepository::instance().deleteExam(std::move(code));
}

} // namespace

AxoImportCollaborators AxoImportCollaborators::withDefaults() const
{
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
        filled.insertExam = &insertIntoRepository;
    if (!filled.deleteExam)
        filled.deleteExam = &deleteFromRepository;
    return filled;
}
