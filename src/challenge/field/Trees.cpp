/*
 * Splits one shake over both layers: a count of 5 gives 3, 4 and 4.
 */
#include "challenge/field/Trees.h"

void Tree1::shake(int count) {
    if (!backTree || !frontTree) return;
    backTree->shakeTree(count);
    backTree->shakeLeaf0(shakeShare(count, 0.7));
    frontTree->shakeLeaf1(shakeShare(count, 0.8));
    frontTree->shakeLeaf2(shakeShare(count, 0.9));
}
