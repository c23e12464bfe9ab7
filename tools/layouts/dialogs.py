"""The layouts of the common dialog, toast and busy overlay, the mature-content notice, and the phone's
native toast, tip window and input dialog."""

from .common import INK, WHITE, button, canvas, comp, img, key, layout, node, obj, rect, sound, sprite, stretch, txt


@layout("uiforms/CommonDialogForm")
def common_dialog_form():
    return obj("CommonDialogForm", stretch(), [
        canvas(),
        comp("CommonDialogForm", withOpenAnimation=True, bgCloseEnable=False, m_NormalBtnSp="Common/btn_normal",
            m_ColorfulSp="Common/btn_colorful"),
    ], [
        obj("Bg", stretch(), [img(color=[0, 0, 0, 0.6]), button()]),
        obj("Panel", rect(size=(620, 520)), [
            comp("CanvasGroup"),
            img(sprite="Common/Button/panel.png", type="Sliced", color=WHITE),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 60)), [
                txt(fontSize=36, alignment="MiddleCenter", color=[0.1, 0.08, 0.2, 1]),
            ]),
            obj("Message", stretch((-80, -260), (0, 20)), [txt(fontSize=28, color=[0.25, 0.23, 0.33, 1])]),
            node("CancelButton", (0, 0), (0, 0), (0, 0), (40, 40), (250, 90), [
                img(sprite="Common/Button/button.png", type="Sliced", color=[0.92, 0.92, 0.95, 1]),
                button(),
                sound(10003),
            ], [obj("Text", stretch(), [txt(fontSize=30, alignment="MiddleCenter")])]),
            node("ConfirmButton", (1, 0), (1, 0), (1, 0), (-40, 40), (250, 90), [
                img(sprite="Common/Button/button.png", type="Sliced", color=[1, 0.91, 0.93, 1]),
                button(),
                sound(),
            ], [obj("Text", stretch(), [txt(fontSize=30, alignment="MiddleCenter")])]),
            obj("CloseButton", active=False, rect=rect(at=(1, 1), pivot=(1, 1), pos=(-10, -10), size=(60, 60)),
                comps=[
                    img(sprite="Common/Button/close.png", preserveAspect=True, color=[0.6, 0.6, 0.66, 1]),
                    button(),
                    sound(10003),
                ]),
        ]),
    ])


@layout("uiforms/ToastUIForm")
def toast_ui_form():
    return obj("ToastUIForm", stretch(), [
        canvas(),
        comp("CanvasGroup", blocksRaycasts=False),
        comp("ToastUIForm", isIgnoreInterceptReturn=True),
    ], [
        obj("Bg", rect(size=(400, 120)), [
            img(sprite="Common/Button/panel.png", type="Sliced", color=[0, 0, 0, 0.75]),
        ], [obj("Text", stretch((-80, -80)), [txt(fontSize=28, alignment="MiddleCenter", color=WHITE)])]),
    ])


@layout("uiforms/LoadingPauseForm")
def loading_pause_form():
    return obj("LoadingPauseForm", stretch(), [
        canvas(),
        comp("LoadingPauseForm", isIgnoreInterceptReturn=False, ForceInterruptReturn=True),
    ], [
        obj("Bg", stretch(), [img(color=[0, 0, 0, 0.01])]),
        obj("LoadingPanel", rect(size=(200, 200)), [
            img(sprite="Common/Button/panel.png", type="Sliced", color=[0, 0, 0, 0.5]),
        ], [
            obj("Spinner", rect(size=(96, 96)), [
                img(sprite="Common/Button/spinner.png", preserveAspect=True, color=WHITE),
                comp("AutoRotate"),
            ]),
        ]),
        obj("Marquee", rect(pos=(-400, -160), size=(200, 40)), children=[
            obj("Text", stretch(), [txt(fontSize=28, color=WHITE)]),
        ]),
        obj("BackButton", active=False, rect=rect(at=(0, 1), pivot=(0, 1), pos=(20, -20), size=(88, 88)), comps=[
            img(sprite="Common/Button/back.png", preserveAspect=True, color=WHITE),
            button(),
        ]),
    ])


@layout("uiforms/MatureContentForm")
def mature_content_form():
    return obj("MatureContentForm", stretch(), [
        canvas(),
        comp("MatureContentForm", withOpenAnimation=True, bgCloseEnable=False),
    ], [
        obj("Bg", stretch(), [img(color=[0, 0, 0, 0.6]), button()]),
        obj("Panel", rect(size=(620, 520)), [
            comp("CanvasGroup"),
            img(sprite="Common/Button/panel.png", type="Sliced", color=WHITE),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 60)), [
                txt(fontSize=38, alignment="MiddleCenter", color=[0.1, 0.08, 0.2, 1]),
                key("MatureContentForm.Title"),
            ]),
            obj("Content", stretch((-80, -260), (0, 20)), [
                txt(fontSize=30, alignment="MiddleLeft", color=[0.25, 0.23, 0.33, 1]),
                key("MatureContentForm.Content"),
            ]),
            node("NoButton", (0, 0), (0, 0), (0, 0), (40, 40), (250, 90), [
                img(sprite="Common/Button/button.png", type="Sliced", color=[0.92, 0.92, 0.95, 1]),
                button(),
                sound(10003),
            ], [
                obj("Text", stretch(), [
                    txt(fontSize=30, alignment="MiddleCenter", color=[0.1, 0.08, 0.2, 1]),
                    key("MatureContentForm.No"),
                ]),
            ]),
            node("YesButton", (1, 0), (1, 0), (1, 0), (-40, 40), (250, 90), [
                img(sprite="Common/Button/button.png", type="Sliced", color=[1, 0.91, 0.93, 1]),
                button(),
                sound(),
            ], [
                obj("Text", stretch(), [
                    txt(fontSize=30, alignment="MiddleCenter", color=[0.1, 0.08, 0.2, 1]),
                    key("MatureContentForm.Yes"),
                ]),
            ]),
        ]),
    ])


@layout("native/NativeToast")
def native_toast():
    return obj("NativeToast", stretch(), [comp("Canvas", overrideSorting=True, sortingOrder=30000)], [
        node("Panel", (0.5, 0), (0.5, 0), (0.5, 0), (0, 200), (560, 90), [
            img(sprite="Common/Button/pill.png", type="Sliced", color=[0.2, 0.2, 0.2, 0.9]),
        ], [obj("Text", stretch((-40, 0)), [txt(fontSize=28, alignment="MiddleCenter", color=WHITE)])]),
    ])


@layout("native/NativeTipWindow")
def native_tip_window():
    return obj("NativeTipWindow", stretch(), [comp("Canvas", overrideSorting=True, sortingOrder=30000)], [
        obj("Bg", stretch(), [img(color=[0, 0, 0, 0.5])]),
        obj("Panel", rect(size=(600, 440)), [
            img(sprite="Common/Button/panel.png", type="Sliced", color=[0.96, 0.96, 0.96, 1]),
        ], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -36), size=(-72, 56)), [
                txt(fontSize=34, alignment="MiddleLeft", color=[0.15, 0.12, 0.14, 1]),
            ]),
            obj("Message", stretch((-72, -230), (0, 10)), [txt(fontSize=28, color=[0.2, 0.18, 0.2, 1])]),
            node("CancelButton", (1, 0), (1, 0), (1, 0), (-250, 30), (200, 80), [
                img(sprite="Common/Button/button_line.png", type="Sliced", color=[0.96, 0.96, 0.96, 1]),
                button(),
            ], [obj("Text", stretch(), [txt(fontSize=30, alignment="MiddleCenter", color=[0.1, 0.45, 0.8, 1])])]),
            node("OkButton", (1, 0), (1, 0), (1, 0), (-30, 30), (200, 80), [
                img(sprite="Common/Button/button_line.png", type="Sliced", color=[0.96, 0.96, 0.96, 1]),
                button(),
            ], [obj("Text", stretch(), [txt(fontSize=30, alignment="MiddleCenter", color=[0.1, 0.45, 0.8, 1])])]),
        ]),
    ])


@layout("native/NativeInputDialog")
def native_input_dialog():
    return obj("NativeInputDialog", stretch(), [comp("Canvas", overrideSorting=True, sortingOrder=30000)], [
        obj("Bg", stretch(), [img(color=[0, 0, 0, 0.4]), button()]),
        obj("Panel", rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), size=(0, 300)), [img(color=WHITE)], [
            obj("Title", rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -20), size=(-60, 50)), [
                txt(fontSize=28, color=[0.35, 0.34, 0.42, 1]),
            ]),
            obj("Input", stretch((-240, -140), (-90, -10)), [
                img(sprite="Common/Button/button.png", type="Sliced", color=[0.93, 0.93, 0.93, 1]),
                comp("InputField", textComponent="Text", lineType="MultiLineNewline"),
            ], [obj("Text", stretch((-20, -20)), [comp("EmojiText", fontSize=28, color=INK)])]),
            node("SendButton", (1, 0), (1, 0), (1, 0), (-30, 30), (150, 80), [
                img(sprite="Common/Button/button.png", type="Sliced", color=[0.1, 0.45, 0.8, 1]),
                button(),
            ], [obj("Text", stretch(), [txt(fontSize=28, alignment="MiddleCenter", color=WHITE)])]),
        ]),
    ])
