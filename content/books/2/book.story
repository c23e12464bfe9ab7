# Midnight Menu: an old-style book (its version begins 2108).
role 21001 name=Lena look=lena lead=1 rename=1
role 21002 name=Theo look=theo
role 21003 name="The Critic" look=critic
costume 2201 role=21001 name="Chef whites" clothes_a=clothes_a_chef hair_a=hair_a_toque
costume 2202 role=21002 name="Apron" clothes_a=clothes_a_apron
costume 2203 role=21003 name="Dinner jacket" clothes_a=clothes_a_jacket
