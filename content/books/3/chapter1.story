# Chapter 1: On Air.
10001 ChapterIntroduction bg=studio_night "Chapter One: On Air"
10002 TextChatDialogue role=31001 angle=2 "You're listening to Static Hearts. Lines are open."
10003 TextChatDialogue role=31002 angle=1 "Hello? Is this [playername]?"
10004 DisplayDialogue display=radio_dial "In text-chat mode this display step is passed over."
10005 TextChatDialogue role=31001 angle=2 think=1 "How does he know my name?"
10006 TextChatAppearanceChoice role=31001 angle=2 choice=1 "What does Mira wear on air?"
option 1 group=1 text=Headphones item=fashion:2301 style=start
option 2 group=1 text="Night jacket" item=fashion:2302 price=4
10007 TextChatDialogue role=31002 angle=1 choice=2 "Do you want to hear tomorrow's news?"
option 3 group=2 text=Yes jump=50
option 4 group=2 text="Hang up" jump=60
10008 TextChatDialogue role=31002 angle=1 label=50 follow=70 "At 2:14 the power goes out."
10009 TextChatDialogue role=31001 angle=2 label=60 "Goodnight, caller."
10010 TextChatDialogue role=31003 angle=1 label=70 "Mira, who was that?"
