# Chapter 3: Low Tide.
10001 ChapterIntroduction bg=beach_dusk scene=1 "Chapter Three: Low Tide"
10002 AsideScenes bg=beach_dusk angle=0 "A path across the sands opened for one hour."
10003 DialogueScenes bg=beach_dusk role=11001 angle=2 search="1001*2#1001*1" "Whatever I wear, I am going."
10004 DialogueScenes bg=beach_dusk role=11003 angle=1 "[playername11004] walks ahead of us."
10005 DialogueScenes bg=beach_dusk role=11004 angle=1 choice=5 "Will you follow me, [playername]?"
option 10 group=5 text="Follow Mira" item=body:2104
option 11 group=5 text="Stay with Jonas"
10006 DialogueScenes bg=beach_dusk role=11004 angle=1 "Then come."
10007 DisplayDialogue bg=beach_dusk display="sand_path#2101#2105" "Footprints lead to the old wreck."
10008 AsideScenes bg=beach_dusk angle=0 "The tide turned."
