/*
 * Each enabling starts a 0.75 s wait that ends with the particle object active; a reference that
 * holds nothing is skipped.
 */
#include "game/rewards/OnAnimationEnable.h"

using namespace platform;

void OnAnimationEnable::on_enable() {
    start_sequence(EnableCoinCollectionparticle());
    if (isGameScene) invoke("Off_coinParticle", 0.5, [this] { Off_coinParticle(); });
}

Sequence OnAnimationEnable::EnableCoinCollectionparticle() {
    co_await wait_seconds(0.75);
    if (GameObject* p = coincollectionparticle.get()) p->set_active(true);
}

void OnAnimationEnable::Off_coinParticle() {
    if (GameObject* p = coincollectionparticle.get()) p->set_active(false);
}
