# Chapter 2: Ink and Salt.
10001 ChapterIntroduction bgm=harbour bg=harbour_day scene=1 "Chapter Two: Ink and Salt"
10002 AsideScenes bgm=harbour sound=gulls#loop bg=harbour_day angle=0 "The harbour smelled of tar and rain."
10003 DialogueScenes pan=100 bgm=harbour sound=gulls#loop bg=harbour_day role=11001 angle=2 search=1001*1 "I wore this yesterday and I will wear it again."
10004 EmailDialogue pan=100 bgm=harbour sound=gulls#loop bg=harbour_day role=11001 icon=11002 mail="A warning#Stay away from the letters." "From the keeper's desk."
10005 TelephoneDialogue pan=100 bgm=harbour sound=phone_ring bg=harbour_day role=11001 icon=11003 angle=2 "Jonas? Are you still in town?"
10006 TelephoneDialogue pan=100 bgm=harbour bg=harbour_day role=11003 icon=11001 angle=1 "At the post office. Come quick."
10007 TextTransition bgm=letters sound=bell bg=post_office scene=1 "Across the square..."
10008 DialogueScenes bgm=letters bg=post_office role=11003 angle=1 pre=1001*6 "I waited, like I said."
10009 DialogueScenes bgm=letters bg=post_office role=11003 angle=1 pre=1001*7 "I came back, even after last night."
10010 DialogueScenes bgm=letters bg=post_office role=11001 angle=2 choice=4 "What do we ask the postmaster?"
option 8 group=4 text="About the letters" jump=5
option 9 group=4 text="About Mira" jump=6 price=3 style=fire
10011 DialogueScenes bgm=letters bg=post_office role=11003 angle=1 label=5 follow=9 "Letters nobody posted? He will laugh."
10012 DialogueScenes bgm=letters bg=post_office role=11003 angle=1 label=6 "Mira... my grandmother knew a Mira."
10013 NodeDialogue bgm=letters bg=post_office label=9 role=11003 icon=11003 angle=1 "Whatever we ask, the answer is the same: forty years."
10014 DialogueScenes bgm=letters bg=post_office role=11004 angle=1 costume=2104 "You found me again."
10015 AsideScenes bgm=letters bg=post_office angle=0 "End of chapter two."
