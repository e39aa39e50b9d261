-- A part, itself a whole query.
SELECT 1 AS a  -- its closing comment
