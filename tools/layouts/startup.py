"""The layouts of the launch loading form and the chapter-data loading form."""

from .common import WHITE, button, canvas, comp, img, layout, node, obj, rect, sprite, stretch, text, txt


@layout("launch/LaunchLoadingForm")
def launch_loading_form():
    return obj("LaunchLoadingForm", stretch(), [
        comp("Canvas", overrideSorting=True, sortingOrder=5000),
        comp("CanvasGroup"),
        comp("LaunchLoadingForm", logoTime=2.5),
    ], [
        obj("Background", stretch(), [img(color=[0.98, 0.96, 0.94, 1])]),
        obj("LoadingImage", active=False, rect=rect(size=(750, 1624)), comps=[comp("RawImage")]),
        obj("LogoCanvas", stretch(), [comp("CanvasGroup")], [
            obj("AppLogo", rect(pos=(0, 200), size=(260, 260)), [
                comp("UISpriteAnimation", sprite=sprite("Launch/Logo/app_logo.png"), preserveAspect=True,
                    color=WHITE, FPS=5, Loop=False, SpriteFrames=[
                    sprite("Launch/Logo/app_logo_0.png"),
                    sprite("Launch/Logo/app_logo_1.png"),
                    sprite("Launch/Logo/app_logo_2.png"),
                    sprite("Launch/Logo/app_logo_3.png"),
                    sprite("Launch/Logo/app_logo_4.png"),
                    sprite("Launch/Logo/app_logo_5.png"),
                    sprite("Launch/Logo/app_logo_6.png"),
                    sprite("Launch/Logo/app_logo_7.png"),
                ]),
            ]),
            obj("AppName", rect(pos=(0, 20), size=(500, 80)), [
                txt(text="Quorvel", fontSize=56, alignment="MiddleCenter", color=[0.3, 0.2, 0.25, 1]),
            ]),
        ]),
        obj("CompanyLogoCanvas", active=False, rect=stretch(), comps=[comp("CanvasGroup"), img(color=WHITE)],
            children=[
                obj("Picture1", rect(pos=(-140, 60), size=(120, 120)), [
                    img(sprite="Launch/Logo/studio_1.png", preserveAspect=True, color=[0.2, 0.5, 0.8, 1]),
                ]),
                obj("Picture2", rect(pos=(0, 60), size=(120, 120)), [
                    img(sprite="Launch/Logo/studio_2.png", preserveAspect=True, color=[0.9, 0.6, 0.2, 1]),
                ]),
                obj("Picture3", rect(pos=(140, 60), size=(120, 120)), [
                    img(sprite="Launch/Logo/studio_3.png", preserveAspect=True, color=[0.3, 0.7, 0.4, 1]),
                ]),
            ]),
        obj("SliderBg", active=False, rect=rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), size=(0, 260)), comps=[
            img(color=[0, 0, 0, 0.45]),
        ]),
        obj("Slider", rect(at=(0.5, 0), pos=(0, 180), size=(560, 16)), [
            img(color=[0.85, 0.82, 0.8, 1]),
            comp("Slider", fillRect="Fill", minValue=0, maxValue=1, value=0, interactable=False),
        ], [obj("Fill", rect(amin=(0, 0), amax=(0, 1), size=(0, 0)), [img(color=[0.86, 0.33, 0.42, 1])])]),
        obj("ProgressText", rect(at=(0.5, 0), pos=(0, 220), size=(200, 40)), [
            txt(fontSize=26, alignment="MiddleCenter", color=[0.3, 0.2, 0.25, 1]),
        ]),
        obj("InfoText", rect(amin=(0, 0), amax=(1, 0), pos=(0, 110), size=(-120, 60)), [
            txt(fontSize=24, alignment="MiddleCenter", color=[0.3, 0.2, 0.25, 1]),
        ]),
    ])


@layout("uiforms/LoadChapterDataForm")
def load_chapter_data_form():
    return obj("LoadChapterDataForm", stretch(), [canvas(), comp("LoadChapterDataForm")], [
        obj("Background", stretch(), [img(color=[0.16, 0.13, 0.17, 1])]),
        obj("CoverBlurBg", active=False, rect=stretch(), comps=[comp("UIBlurRawImage")]),
        node("CoverFrame", (0.5, 1), (0.5, 1), (0.5, 1), (0, -160), (750, 1000), [img(color=[0.27, 0.22, 0.28, 1])],
            [
                obj("Placeholder", rect(size=(600, 100)), [
                    txt(text="Quorvel", fontSize=64, alignment="MiddleCenter", color=[0.85, 0.78, 0.8, 1]),
                ]),
            ]),
        obj("Cover", rect(at=(0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(750, 1000)), [comp("RawImage")]),
        obj("Slider", rect(at=(0.5, 0), pos=(0, 220), size=(600, 20)), [
            img(color=[0.42, 0.37, 0.42, 1]),
            comp("Slider", fillRect="Fill", minValue=0, maxValue=1, value=0, interactable=False),
        ], [obj("Fill", rect(amin=(0, 0), amax=(0, 1), size=(0, 0)), [img(color=[0.93, 0.4, 0.5, 1])])]),
        obj("ProgressText", rect(at=(0.5, 0), pos=(0, 270), size=(240, 50)), [
            txt(fontSize=32, alignment="MiddleCenter", color=WHITE),
        ]),
        obj("InfoText", rect(amin=(0, 0), amax=(1, 0), pos=(0, 130), size=(-120, 100)), [
            txt(fontSize=26, alignment="MiddleCenter", color=[0.9, 0.86, 0.88, 1]),
        ]),
        obj("BackButton", active=False, rect=rect(at=(0, 1), pivot=(0, 1), pos=(24, -60), size=(88, 88)), comps=[
            img(sprite="Common/Button/back.png", preserveAspect=True, color=WHITE),
            button(),
        ]),
    ])
