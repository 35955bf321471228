/*
 * Each play counts itself, shows the object at scale 0.3 and tweens it to peak_scale; the
 * completion callback hides it if its Ref still resolves.
 */
#include "game/results/ParticleBurst.h"

#include "platform/core/log.h"

using namespace platform;

void ParticleBurst::play() {
    ++plays_;
    GameObject& o = object();
    o.set_active(true);
    o.set_local_scale(0.3f);
    Ref<GameObject> self(&o);
    engine().scale_to(o, {peak_scale, peak_scale, 1}, duration).ease(Tween::Ease::out_quad).on_complete([self] {
        if (auto* burst = self.get()) burst->set_active(false);
    });
}

void ParticleBurst::describe(Fields& f) const { f("plays", plays_)("duration", duration); }
