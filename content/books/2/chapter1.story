# Chapter 1: Burnt Toast.
10001 ChapterIntroduction bg=kitchen_night scene=1 "Chapter One: Burnt Toast"
10002 LiveDialogue bg=kitchen_night role=21003 icon=21003 angle=1 "Good evening, viewers. Tonight I dine incognito."
10003 LiveDialogue bg=kitchen_night role=21001 icon=21003 angle=2 "Is that... a live stream from our dining room?"
10004 DialogueScenes bg=kitchen_night role=21002 angle=1 "[playername], the toast!"
10005 VideoDialogue bg=kitchen_night role=21003 display=smoke_video "Smoke pours from the toaster."
10006 DialogueScenes bg=kitchen_night role=21001 angle=2 choice=1 "What now?"
option 1 group=1 text="Put on chef whites" item=fashion:2201 price=2 style=fire
option 2 group=1 text="Open a window"
10007 DialogueScenes bg=kitchen_night role=21001 angle=2 "Service must go on."
