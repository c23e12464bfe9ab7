"""The description of every layout of the application package, one module per group of screens;
common.py holds what they share. The build writes the JSON layouts with generate.py."""

import importlib

# The modules in the order their layouts are written; each registers its own.
SCREENS = (
    "home", "messages", "comments", "profile", "account", "settings", "services", "prompts", "bag", "store",
    "reading", "dialogue", "scenes", "appearance", "activities", "achievements", "checkin", "offers", "treasure",
    "wheel", "dialogs", "startup", "debug",
)


def load():
    """Imports every screen module; gives the registry {"folder/Name": (module, function)}."""
    common = importlib.import_module(__name__ + ".common")
    for name in SCREENS:
        importlib.import_module(__name__ + "." + name)
    return common.REGISTRY
