// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintBlock.h"
#include "core/print/PrintDocument.h"

#include <memory>

// Cuts a document into the blocks its pages are made of, in order: the heading with the run's
// figures, one block per question, and for an exam paper the answer key's heading and one block
// per answer. A block is made when it is measured or painted and dropped afterwards, so only
// the blocks of one page are alive at a time.
class DocumentBlocks
{
public:
    DocumentBlocks(const PrintDocument &document, const PrintStyle &style);

    qsizetype count() const { return m_count; }
    std::unique_ptr<PrintBlock> block(qsizetype index) const;

private:
    std::unique_ptr<PrintBlock> headingBlock() const;
    std::unique_ptr<PrintBlock> questionBlock(const PrintDocument::Entry &entry) const;
    std::unique_ptr<PrintBlock> keyHeadingBlock() const;
    std::unique_ptr<PrintBlock> keyBlock(const PrintDocument::Entry &entry) const;

    void addQuestionText(PrintBlock &block, const PrintDocument::Entry &entry, bool answers) const;
    void addChoices(PrintBlock &block, const Questions &question, bool answers) const;
    void addChoiceAnswers(PrintBlock &block, const Questions &question) const;
    void addExplanation(PrintBlock &block, const Questions &question) const;
    void addLines(PrintBlock &block, const QStringList &lines) const;

    const PrintDocument &m_document;
    const PrintStyle &m_style;
    qsizetype m_keyEntries = 0; // the questions the answer key lists
    qsizetype m_count = 0;
};
