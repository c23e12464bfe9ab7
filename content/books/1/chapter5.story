# Chapter 5: Return to Sender.
10001 ChapterIntroduction bg=lighthouse_dawn scene=1 "Chapter Five: Return to Sender"
10002 DialogueScenes bg=lighthouse_dawn role=11001 angle=2 "Dear Mira, I have your letters."
10003 EmailDialogue bg=lighthouse_dawn role=11001 icon="11004#2104" mail="Your letters#They are safe with me." "Sent."
10004 AsideScenes bg=lighthouse_dawn angle=0 "The sea was calm."
