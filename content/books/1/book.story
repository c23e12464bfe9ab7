# The Lighthouse Letters: roles and costumes.
# role <id> name=... look=<part names suffix> [lead=1] [inherit="<parent>#<folder>..."] [multiskin=1]
role 11001 name=Ada look=ada lead=1 rename=1 mail=ada@northlight.example
role 11002 name="Old Tom" look=tom scale=20 mail=keeper@northlight.example
# Tom's son takes after him: hair and build come from his father.
role 11003 name=Jonas look=jonas inherit="11002#hair_a#hair_b#hair_c#hair_d#body"
role 11004 name=Mira look=mira multiskin=1 mail=mira@tidewater.example
costume 2101 role=11001 name="Storm coat" clothes_a=clothes_a_stormcoat hair_a=hair_a_hood
costume 2102 role=11001 name="Summer dress" clothes_a=null clothes_b=clothes_b_dress clothes_c=clothes_c_dress clothes_d=clothes_d_dress
costume 2103 role=11001 name="Reading glasses" glasses_a=glasses_a_round glasses_b=glasses_b_tint
costume 2104 role=11004 name="Broad shoulders" body=body_mira_2
costume 2105 role=11002 name="Keeper's cap" hair_a=hair_a_cap
