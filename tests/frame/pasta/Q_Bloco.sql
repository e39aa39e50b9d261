DELETE FROM t WHERE a = :a;
/* the second; of two */
UPDATE t SET b = $$x;y$$ WHERE a = :a;

-- nothing after this;
