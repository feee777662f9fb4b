/*
 * Hands QML's question about joining letters on to WritingSystem unchanged.
 */
#include "ui/shell/text_tools.h"

#include "l10n/writing_system.h"

bool TextTools::lettersJoin(const QString &text) const
{
    return WritingSystem::lettersJoinIn(text);
}
