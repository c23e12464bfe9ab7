"""The particle effects of the layouts: each function gives the components of one emitter (a
"ParticleSystem" and, where the form sets the effect's drawing order, a "ParticleRenderer"),
drawn with the textures of the Effects/Particles atlas (tools/make_ui_sprites.py)."""

P = "Assets/GameMain/Sprites/Effects/Particles/"


def emitter(sprite, renderer_order=None, **settings):
    props = {"sprite": P + sprite}
    props.update(settings)
    comps = [{"type": "ParticleSystem", "properties": props}]
    if renderer_order is not None:
        comps.append({"type": "ParticleRenderer", "properties": {"sortingOrder": renderer_order}})
    return comps


def fade(color, end=None):
    """Colour over life: in quickly, out slowly."""
    end = end or color
    return [[0.0, color[:3] + [0.0]], [0.15, color], [0.7, end], [1.0, end[:3] + [0.0]]]


def twinkle_ring(size, color=(1, 0.93, 0.55, 1), renderer_order=None, seed=1):
    """Sparkles round an icon that waits to be tapped (a full jar, a reward to claim)."""
    c = list(color)
    return emitter("sparkle", renderer_order, looping=True, duration=1.0, rateOverTime=16,
                   bursts=[{"time": 0, "count": 6}], startLifetime=[0.7, 1.3], startSpeed=[10, 40], coneAngle=180,
                   direction=90, shapeSize=[size, size], startSize=[40, 72], startRotation=[0, 90],
                   angularVelocity=[-60, 60], colorOverLifetime=fade(c),
                   sizeOverLifetime=[[0, 0.4], [0.4, 1.0], [1, 0.3]], seed=seed)


def burst(count=36, color=(1, 0.85, 0.3, 1), alt=(1, 1, 1, 1), sprite="sparkle", speed=(220, 480),
          gravity=-420, renderer_order=None, seed=2, size=(18, 40), cone=180, direction=90, life=(0.6, 1.1)):
    """A one-shot burst thrown out from the centre, falling back."""
    return emitter(sprite, renderer_order, looping=False, duration=0.5, rateOverTime=0,
                   bursts=[{"time": 0, "count": count}], startLifetime=list(life), startSpeed=list(speed),
                   coneAngle=cone, direction=direction, gravity=[0, gravity], startSize=list(size),
                   startRotation=[0, 180], angularVelocity=[-180, 180], startColor=list(color),
                   startColorAlt=list(alt), colorOverLifetime=[[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
                   sizeOverLifetime=[[0, 0.6], [0.2, 1.0], [1, 0.4]], seed=seed)


def confetti(width, renderer_order=None, seed=3):
    """A celebration: stars of many colours thrown up over a width, tumbling down."""
    return emitter("star", renderer_order, looping=False, duration=1.2, rateOverTime=30,
                   bursts=[{"time": 0, "count": 40}], startLifetime=[1.2, 1.9], startSpeed=[260, 620],
                   coneAngle=35, direction=90, shapeSize=[width, 20], gravity=[0, -700], startSize=[16, 34],
                   startRotation=[0, 180], angularVelocity=[-240, 240], startColor=[1, 0.8, 0.2, 1],
                   startColorAlt=[1, 0.35, 0.6, 1], colorOverLifetime=[[0, [1, 1, 1, 1]], [0.8, [1, 1, 1, 1]],
                                                                         [1, [1, 1, 1, 0]]], seed=seed)


def style(kind, width, height, renderer_order=None):
    """The looping effect of a choice's style along a button: flames licking up, kisses or hearts
    floating away."""
    if kind == "fire":
        return emitter("flame", renderer_order, looping=True, duration=1.0, rateOverTime=34,
                       startLifetime=[0.6, 1.0], startSpeed=[60, 130], coneAngle=12, direction=90,
                       shapeSize=[width, height], startSize=[36, 64], startColor=[1, 0.62, 0.15, 1],
                       startColorAlt=[1, 0.3, 0.1, 1], colorOverLifetime=fade([1, 1, 0.8, 0.9], [1, 0.4, 0.2, 0.8]),
                       sizeOverLifetime=[[0, 1.0], [1, 0.3]], seed=11)
    sprite, color, alt = ("kiss", [1, 0.3, 0.5, 1], [0.95, 0.15, 0.35, 1]) if kind == "kiss" else \
        ("heart", [1, 0.35, 0.45, 1], [1, 0.6, 0.75, 1])
    return emitter(sprite, renderer_order, looping=True, duration=1.0, rateOverTime=6,
                   startLifetime=[1.0, 1.6], startSpeed=[30, 70], coneAngle=30, direction=90,
                   shapeSize=[width, height], startSize=[22, 40], startRotation=[-20, 20],
                   angularVelocity=[-30, 30], startColor=color, startColorAlt=alt,
                   colorOverLifetime=fade([1, 1, 1, 1]), sizeOverLifetime=[[0, 0.5], [0.3, 1.0], [1, 0.8]],
                   seed=12 if kind == "kiss" else 13)


def flowing_light(width, height, renderer_order=None):
    """Streaks of light sweeping across a width, over and over while it plays."""
    return emitter("streak", renderer_order, looping=True, duration=2.0, rateOverTime=2.5,
                   bursts=[{"time": 0, "count": 2}], startLifetime=[1.2, 1.6], startSpeed=[width * 0.7, width * 0.9],
                   coneAngle=2, direction=0, shapeSize=[10, height], startSize=[height * 0.12, height * 0.16],
                   aspect=5.0, startRotation=[-25, -15], startColor=[1, 1, 1, 0.8], startColorAlt=[1, 0.9, 0.6, 0.8],
                   colorOverLifetime=fade([1, 1, 1, 0.9]), seed=21)
