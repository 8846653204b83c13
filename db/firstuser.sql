-- The first user, a cashier with every right and none of the sales screen's restrictions
-- (positions 20 to 22 "0"), and its document counters. Rights are given only by someone
-- who holds them, so the first user must hold all that a shop may want to give.
-- Sample login: ADMIN / admin. Change the password after the first login.
-- Password holds a libsodium Argon2id string (crypto_pwhash_str, interactive limits) of
-- "admin"; the login also accepts the legacy scrambled form. This one hash is a stand-in:
-- a new company database (made from the template) and the sample each hash the password
-- again with a salt of their own when they are made.
INSERT INTO user1 ("User", user_id, Password, Flag, kelompok)
VALUES ('ADMIN', '01',
        '$argon2id$v=19$m=65536,t=2,p=1$t4MopOYyYCXImHGQkVNyfQ$ve6CBeefdHBPVvaCLOt6qidyIATHIGdhfphRk30qnbg',
        '1111111111111111111000', 'r');
INSERT INTO hitung (user_id, ST, RN, PN) VALUES ('01', 0, 0, 0);
