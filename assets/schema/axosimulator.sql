-- The seed database: both tables, empty. Integer columns carry INTEGER affinity and text
-- columns TEXT affinity; "id INTEGER PRIMARY KEY" makes id an alias of the row id, assigned on
-- insert.
CREATE TABLE exam_list (
    id INTEGER PRIMARY KEY,
    exam_uniquecode TEXT,
    exam_code TEXT,
    exam_version TEXT,
    exam_filename TEXT,
    exam_title TEXT,
    exam_imagepath TEXT,
    full_exam TEXT,
    exam_import_date INTEGER,
    exam_length INTEGER
);

CREATE TABLE exam_history (
    id INTEGER PRIMARY KEY,
    exam_uniquecode TEXT,
    exam_test_uniquecode TEXT,
    exam_code TEXT,
    exam_version TEXT,
    exam_title TEXT,
    exam_imagepath TEXT,
    exam_import_date INTEGER,
    exam_test_datetime INTEGER,
    elapsed_sec INTEGER,
    passing_score INTEGER,
    candidate_score INTEGER,
    not_finish INTEGER,
    full_exam_is_saved INTEGER,
    full_exam TEXT,
    full_exam_answer TEXT,
    exam_filename TEXT,
    incorrect_count INTEGER,
    marked_count INTEGER,
    incomplete_count INTEGER,
    test_mode INTEGER,
    test_range TEXT,
    exam_count INTEGER,
    exam_setting TEXT
);
