/*
 * Compares a percentage with the pass mark; exactly 80 passes.
 */
#include "core/scoring/PassMark.h"

bool PassMark::passed(double percentage)
{
    return percentage >= score;
}
