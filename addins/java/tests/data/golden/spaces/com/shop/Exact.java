// Exact of Shop (@e)

package com.shop;

import util.*;

public final strictfp class Exact {
}
