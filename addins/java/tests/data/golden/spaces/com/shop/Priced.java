// Priced of Shop (@e)

package com.shop;

import util.*;

public strictfp interface Priced extends Named {
    /**
     * The price.
     *
     * @param    currency  the currency
     *                     of the price
     * @param    at
     *
     * @return  the price in that currency
    **/
    public double price(String currency, Money at);
}
