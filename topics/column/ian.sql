-- The rolled I-beam sizes of the column program (ian.mdb beside dvq11): the
-- size name, the minimum radius of gyration [cm] and the area [cm²]; "index"
-- numbers the sizes 1 to 34 in the order of KR81's own size table.
DROP TABLE IF EXISTS ian_new;
CREATE TABLE ian_new (
  No_I TEXT NOT NULL,
  I_min REAL NOT NULL,
  area_i REAL NOT NULL,
  "index" INTEGER NOT NULL UNIQUE
);
CREATE INDEX "index" ON ian_new ("index");
INSERT INTO ian_new (No_I, I_min, area_i, "index") VALUES
  ('10',  1.52,  14.3,   1),
  ('12B', 1.609, 18.1,   2),
  ('14',  1.73,  21.5,   3),
  ('16',  1.89,  26.1,   4),
  ('18',  2.0,   30.6,   5),
  ('20A', 2.12,  35.5,   6),
  ('20B', 2.06,  39.5,   7),
  ('22A', 2.31,  42,     8),
  ('22B', 2.27,  46.4,   9),
  ('25A', 2.403, 48.5,  10),
  ('25B', 2.404, 53.5,  11),
  ('28A', 2.495, 55.45, 12),
  ('28B', 2.493, 61.05, 13),
  ('32A', 2.619, 67.05, 14),
  ('32B', 2.614, 73.45, 15),
  ('32C', 2.608, 79.95, 16),
  ('36A', 2.69,  76.3,  17),
  ('36B', 2.64,  83.5,  18),
  ('36C', 2.6,   90.7,  19),
  ('40A', 2.77,  86.1,  20),
  ('40B', 2.71,  94.1,  21),
  ('40C', 2.65,  102,   22),
  ('45A', 2.89,  102,   23),
  ('45B', 2.84,  111,   24),
  ('45C', 2.79,  120,   25),
  ('50A', 3.07,  119,   26),
  ('50B', 3.01,  129,   27),
  ('50C', 2.96,  139,   28),
  ('56A', 3.182, 135.25, 29),
  ('56B', 3.162, 146.45, 30),
  ('56C', 3.158, 157.85, 31),
  ('63A', 3.314, 154.9, 32),
  ('63B', 3.289, 167.5, 33),
  ('63C', 3.268, 180.1, 34);
